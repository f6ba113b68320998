#pragma once
#include <string>
#include <string_view>

#include "platform/storage/record_visitor.h"

namespace eng {

enum class RecordRead { Loaded, Missing, Damaged };

// The record as an XML document: UTF-8 declaration, then one element per field
// under <root>, two-space indentation, LF line ends, a final newline. An int
// array holds one <int> child per entry; a field holding nothing is left out.
std::string writeRecordXml(const char* root, const RecordVisit& visit);

// Fills the record from a document. Missing elements read as empty (0, or
// nullopt) and unknown ones are ignored, so older and newer saves still load.
// Any element that cannot be read makes the whole document Damaged, and then
// the record is left exactly as it was.
RecordRead readRecordXml(std::string_view xml, const char* root, const RecordVisit& visit);

template <class R>
std::string writeRecordXml(R& record) {
  return writeRecordXml(R::kRoot, visitorOf(record));
}

template <class R>
RecordRead readRecordXml(std::string_view xml, R& record) {
  return readRecordXml(xml, R::kRoot, visitorOf(record));
}

}  // namespace eng
