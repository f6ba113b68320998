#pragma once
#include <cerrno>
#include <string>
#include <utility>

#include "platform/storage/storage_seam.h"

namespace testsupport {

using DiskStep = eng::storage_seam::Step;

// What a test throws through the storage layer to stop it the way a kill would.
struct SimulatedKill {
  DiskStep step;
  std::string path;
};

// Stands in for the disk while it lives: every step the storage layer takes to change
// the disk goes through `hook` first (see storage_seam.h).
class DiskStandIn {
 public:
  explicit DiskStandIn(eng::storage_seam::Hook hook) { eng::storage_seam::setHook(std::move(hook)); }
  ~DiskStandIn() { eng::storage_seam::setHook({}); }
  DiskStandIn(const DiskStandIn&) = delete;
  DiskStandIn& operator=(const DiskStandIn&) = delete;
};

// A disk on which every step of one kind fails with `error` (EROFS at CreateTemp is a
// read-only directory, ENOSPC at Write a full one).
inline eng::storage_seam::Hook failEvery(DiskStep step, int error) {
  return [step, error](DiskStep s, const std::string&) { return s == step ? error : 0; };
}

// A disk on which the process dies just before its `n`-th step (counting from 1);
// `steps` counts every step seen.
inline eng::storage_seam::Hook killAtStep(int n, int& steps) {
  return [n, &steps](DiskStep s, const std::string& path) -> int {
    if (++steps == n) throw SimulatedKill{s, path};
    return 0;
  };
}

}  // namespace testsupport
