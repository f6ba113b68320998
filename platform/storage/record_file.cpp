#include "platform/storage/record_file.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace eng {

RecordRead loadRecordFile(const std::string& path, const char* root, const RecordVisit& visit) {
  if (!fileExists(path)) return RecordRead::Missing;
  std::optional<std::string> bytes = readWholeFile(path);
  if (bytes && readRecordXml(*bytes, root, visit) == RecordRead::Loaded) return RecordRead::Loaded;

  // Out of the way so the next save starts clean, but kept for a human to see.
  bool moved = moveAside(path, ".damaged");
  debugLog("record: " + path + " is damaged" +
           (moved ? "; kept aside as .damaged" : "; could not move it aside"));

  const std::string backup = path + ".bak";
  std::optional<std::string> old = readWholeFile(backup);
  if (old && readRecordXml(*old, root, visit) == RecordRead::Loaded) {
    debugLog("record: loaded " + backup + " instead");
    return RecordRead::Loaded;
  }
  debugLog("record: no usable backup for " + path);
  return RecordRead::Damaged;
}

bool saveRecordFile(const std::string& path, const char* root, const RecordVisit& visit) {
  return writeFileAtomically(path, writeRecordXml(root, visit), /*keepBackup=*/true);
}

}  // namespace eng
