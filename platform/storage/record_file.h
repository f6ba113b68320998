#pragma once
#include <string>

#include "platform/storage/xml_record.h"

namespace eng {

// Loads a record saved by saveRecordFile. No file: Missing. A damaged file is
// moved aside as ".damaged" (never overwriting an earlier one) and the backup
// path+".bak" is tried; if that reads, the result is Loaded and the backup
// stays. Otherwise Damaged. Whenever the result is not Loaded the record is
// untouched, so the caller's defaults stay in force.
RecordRead loadRecordFile(const std::string& path, const char* root, const RecordVisit& visit);

// Writes the record atomically, keeping the file it replaces as path+".bak".
bool saveRecordFile(const std::string& path, const char* root, const RecordVisit& visit);

template <class R>
RecordRead loadRecordFile(const std::string& path, R& record) {
  return loadRecordFile(path, R::kRoot, visitorOf(record));
}

template <class R>
bool saveRecordFile(const std::string& path, R& record) {
  return saveRecordFile(path, R::kRoot, visitorOf(record));
}

}  // namespace eng
