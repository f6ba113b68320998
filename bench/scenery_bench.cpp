#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "game/art/decor_looks.h"
#include "game/run/tags.h"
#include "platform/render/painter.h"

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

namespace {

// Painting one decor look, which happens the first time a run draws it; the argument is
// the look's number. The slowest ones are the stall a run can feel when one comes into view.
void BM_PaintDecorLook(benchmark::State& state) {
  const game::art::Decor d = static_cast<game::art::Decor>(state.range(0));
  const eng::LookPtr look = game::art::decor(d);
  const eng::Vec2 size = look->pixelSize();
  for (auto _ : state) {
    eng::Painter p(static_cast<int>(size.x), static_cast<int>(size.y));
    look->paint(p, "");
    benchmark::DoNotOptimize(p.pixels().data());
  }
}

BENCHMARK(BM_PaintDecorLook)->DenseRange(0, game::art::kDecorCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
