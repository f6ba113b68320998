/*
 * Gives each test engine a data directory of its own, or one the caller keeps, and runs it frame
 * by frame.
 */
#include "support/test_engine.h"

#include <atomic>
#include <unistd.h>

#include "platform/sdl/sdl_backends.h"

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // Process id plus counter keeps parallel test processes and several directories in one process
  // apart.
  auto base = std::filesystem::temp_directory_path() /
              ("altura-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(std::uint64_t seed) : engine(eng::EngineOptions{dir.path(), seed, false, &eng::sdlBackends()}) {}

TestEngine::TestEngine(const std::string& dataDir, std::uint64_t seed)
    : engine(eng::EngineOptions{dataDir, seed, false, &eng::sdlBackends()}) {}

void TestEngine::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine.runFrame(dt);
}

}  // namespace testsupport
