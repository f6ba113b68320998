#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "platform/render/renderer.h"

namespace {

// Drawing alone: the run scene at its start, drawn again and again into the 540x960
// offscreen target with nothing moving, its textures already made.
void BM_DrawRunScene_Steady(benchmark::State& state) {
  bench::PlayedRun run(1, true);
  eng::Renderer& renderer = run.engine->renderer();
  run.frame();
  for (auto _ : state) {
    renderer.invalidate();
    renderer.renderFrame(1);
  }
  state.counters["objects"] = static_cast<double>(run.engine->liveObjectCount());
}

// The first frame of a fresh run, where every look is painted and fitted to the target.
void BM_DrawRunScene_FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::PlayedRun>(1, true);
    state.ResumeTiming();
    run->engine->renderer().renderFrame(1);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_DrawRunScene_Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRunScene_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
