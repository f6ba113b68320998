#pragma once
#include <filesystem>
#include <string>

#include "platform/core/engine.h"

namespace testsupport {

// A private data directory per test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// An engine on its own data directory with a fixed seed.
struct TestEngine {
  TempDir dir;
  eng::Engine engine;
  explicit TestEngine(std::uint64_t seed = 1);
  // On a data directory that outlives it, for tests of what the next launch finds.
  TestEngine(const std::string& dataDir, std::uint64_t seed);
  // Runs `n` frames of `dt` seconds each.
  void frames(int n, float dt = 1.0f / 60.0f);
};

}  // namespace testsupport
