#include "platform/storage/record_file.h"

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace eng {

RecordLoad readRecordFile(const std::string& path, const char* root, const RecordVisit& visit, bool mayMoveAside) {
  const bool present = fileExists(path);
  if (present) {
    std::optional<std::string> bytes = readWholeFile(path);
    if (bytes && readRecordXml(*bytes, root, visit) == RecordRead::Loaded) return {RecordRead::Loaded, std::nullopt};
    // Out of the way so the next save starts clean, but kept for a human to see.
    const bool moved = mayMoveAside && moveAside(path, ".damaged");
    debugLog("record: " + path + " is damaged" +
             (moved ? "; kept aside as .damaged" : "; left where it is"));
  }

  // A save always leaves the file in place, so a backup alone means the file was
  // lost (to damage, or to a kill in the middle of a recovery): the backup holds
  // the last state but one, which beats the initial record.
  const std::string backup = path + ".bak";
  std::optional<std::string> old = readWholeFile(backup);
  if (old && readRecordXml(*old, root, visit) == RecordRead::Loaded) {
    debugLog("record: loaded " + backup + " instead of " + (present ? "the damaged file" : "the missing file"));
    return {RecordRead::Loaded, std::move(old)};
  }
  if (!present) return {RecordRead::Missing, std::nullopt};
  debugLog("record: no usable backup for " + path);
  return {RecordRead::Damaged, std::nullopt};
}

RecordRead loadRecordFile(const std::string& path, const char* root, const RecordVisit& visit) {
  RecordLoad load = readRecordFile(path, root, visit, /*mayMoveAside=*/true);
  if (load.restore && !writeFileAtomically(path, *load.restore, /*keepBackup=*/false))
    debugLog("record: could not put the backup back in place of " + path);
  return load.read;
}

bool saveRecordFile(const std::string& path, const char* root, const RecordVisit& visit) {
  return writeFileAtomically(path, writeRecordXml(root, visit), /*keepBackup=*/true);
}

}  // namespace eng
