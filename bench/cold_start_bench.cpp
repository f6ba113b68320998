#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "support/test_engine.h"

extern char** environ;

namespace {

// The whole binary from exec to the end of its first frame (it stops right after it).
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  testsupport::TempDir dir;
  const std::string dataDir = dir.path();
  const char* argv[] = {ALTURA_BINARY, "--headless", "--frames", "1", "--data-dir", dataDir.c_str(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, ALTURA_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      state.SkipWithError("could not start the game");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not exit cleanly");
      return;
    }
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
