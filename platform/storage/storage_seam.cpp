/*
 * Keeps one hook for the whole process and asks it ahead of a disk step. Nothing here locks, so a
 * hook must not be swapped while another thread is saving.
 */
#include "platform/storage/storage_seam.h"

#include <cerrno>
#include <utility>

namespace eng::storage_seam {
namespace {
Hook& hook() {
  static Hook h;
  return h;
}
}  // namespace

const char* stepName(Step step) {
  switch (step) {
    case Step::CreateTemp: return "create temporary";
    case Step::Write: return "write";
    case Step::Sync: return "sync";
    case Step::Link: return "link";
    case Step::Rename: return "rename";
    case Step::Unlink: return "unlink";
    case Step::SyncDirectory: return "sync directory";
  }
  return "?";
}

void setHook(Hook h) { hook() = std::move(h); }

int before(Step step, const std::string& path) {
  if (!hook()) return 0;
  const int err = hook()(step, path);
  // A zero answer leaves errno as it was.
  if (err != 0) errno = err;
  return err;
}

}  // namespace eng::storage_seam
