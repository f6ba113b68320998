#pragma once
#include <functional>
#include <string>

// Where tests stand in for the disk. Every step of the storage layer that changes
// the disk asks here first, so a test can make one fail the way a full or read-only
// disk would, or stop the operation there the way a kill would, without killing
// anything real.
namespace eng::storage_seam {

enum class Step { CreateTemp, Write, Sync, Link, Rename, Unlink, SyncDirectory };
const char* stepName(Step step);

// Sees each step before it is taken, with the path it acts on. Returns 0 to let it
// happen, or an errno value to make it fail with that error. A hook that throws stops
// the operation right there, leaving the disk as a kill at that moment would.
using Hook = std::function<int(Step step, const std::string& path)>;
void setHook(Hook hook);  // an empty hook takes the stand-in away

// For the storage layer: 0 to go ahead; otherwise the error to fail with, also put in errno.
int before(Step step, const std::string& path);

}  // namespace eng::storage_seam
