#pragma once
#include <optional>
#include <string>

#include "platform/storage/xml_record.h"

namespace eng {

// What reading a record file found.
struct RecordLoad {
  RecordRead read = RecordRead::Missing;
  // Set when the record came from the backup because the file itself was damaged
  // or gone: these bytes belong back in the file's place at once, or the next
  // launch would start without it.
  std::optional<std::string> restore;
};

// Reads a record saved by saveRecordFile. A damaged file (also anything at the
// path that is not a regular file, or larger than kMaxFileBytes) is moved aside as
// ".damaged" (never overwriting an earlier one) when mayMoveAside, and the backup
// path+".bak" is tried; so it is when there is no file at all. If the backup reads,
// the result is Loaded with `restore` set. Otherwise Damaged, or Missing when there
// was no file. Whenever the result is not Loaded the record is untouched, so the
// caller's defaults stay in force.
RecordLoad readRecordFile(const std::string& path, const char* root, const RecordVisit& visit, bool mayMoveAside);

// readRecordFile, and a record read from the backup is written back as the file
// at once.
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
