/*
 * Times single frames of a bot-played run, with or without drawing, at the start and after a
 * climb. Each benchmark passes its height and drawing flag to one shared loop, which makes the
 * climb before timing begins.
 */
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace {

// A steady-state frame of the run. The run is restarted off the clock whenever it ends.
void frameAt(benchmark::State& state, int metres, bool draw) {
  bench::PlayedRun run(1, draw);
  if (!run.playTo(metres)) {
    state.SkipWithError("the bot did not get that high");
    return;
  }
  for (auto _ : state) {
    run.frame();
    if (run.over()) {
      state.PauseTiming();
      run.playTo(metres);
      state.ResumeTiming();
    }
  }
  // Both counters are read once after the loop, so they describe the last frame played, not an
  // average over the iterations.
  state.counters["height_m"] = run.height();
  state.counters["objects"] = static_cast<double>(run.engine->liveObjectCount());
}

void BM_FrameHeadless_Start(benchmark::State& s) { frameAt(s, 0, false); }
void BM_FrameHeadless_Past1000m(benchmark::State& s) { frameAt(s, 1000, false); }
void BM_FrameOffscreen_Start(benchmark::State& s) { frameAt(s, 0, true); }
void BM_FrameOffscreen_Past1000m(benchmark::State& s) { frameAt(s, 1000, true); }

BENCHMARK(BM_FrameHeadless_Start)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHeadless_Past1000m)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOffscreen_Start)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOffscreen_Past1000m)->Unit(benchmark::kMicrosecond);

}  // namespace
