#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "game/run/tags.h"

namespace {

// A steady frame past 600 m, where every height gate of the decor is open, played and
// drawn in one scenery theme (the argument). The run restarts off the clock when it ends.
void BM_FrameOffscreen_Theme_Past600m(benchmark::State& state) {
  const int theme = static_cast<int>(state.range(0));
  bench::PlayedRun run(1, true, theme);
  if (!run.playTo(600)) {
    state.SkipWithError("the bot did not get that high");
    return;
  }
  long decor = 0, frames = 0;
  for (auto _ : state) {
    run.frame();
    decor += run.engine->countWithTag(game::tags::kObj);
    ++frames;
    if (run.over()) {
      state.PauseTiming();
      run.playTo(600);
      state.ResumeTiming();
    }
  }
  state.counters["height_m"] = run.height();
  state.counters["decor"] = frames ? static_cast<double>(decor) / static_cast<double>(frames) : 0;
}

BENCHMARK(BM_FrameOffscreen_Theme_Past600m)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
