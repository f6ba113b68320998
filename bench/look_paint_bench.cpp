// Painting the looks of the first screens once, at their own size and at the size a phone
// shows them (0.72: a 390x844 CSS px screen at density 2). Where there are no threads (the
// browser) each one is a stretch of the main thread: the menu's first frame paints the
// backdrop and the logo, and the game-over card is the largest picture a run shows.
#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/art/looks.h"
#include "platform/render/painter.h"

namespace {

const std::vector<std::pair<const char*, std::function<eng::LookPtr()>>>& looks() {
  static const std::vector<std::pair<const char*, std::function<eng::LookPtr()>>> all = {
      {"backdrop", [] { return game::art::backdrop(0); }},
      {"logo", [] { return game::art::logo(); }},
      {"menu card", [] { return game::art::panel(900, 560); }},
      {"game-over card", [] { return game::art::panel(900, 1240); }},
      {"button", [] { return game::art::button(680, 170, game::art::ButtonColor::Green); }},
      {"hero", [] { return game::art::character(0); }},
  };
  return all;
}

void BM_PaintLook(benchmark::State& state) {
  const auto& [name, make] = looks()[static_cast<std::size_t>(state.range(0))];
  const float scale = static_cast<float>(state.range(1)) / 100.f;
  const eng::LookPtr look = make();
  const eng::Vec2 size = look->pixelSize();
  state.SetLabel(name);
  for (auto _ : state) {
    eng::Painter p(static_cast<int>(size.x), static_cast<int>(size.y), scale);
    look->paint(p, "");
    benchmark::DoNotOptimize(p.pixels().data());
  }
}

BENCHMARK(BM_PaintLook)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {100, 72}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
