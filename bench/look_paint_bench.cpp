// Painting the looks of the first screens once, at their own size and at the size a phone
// shows them (0.72: a 390x844 CSS px screen at density 2). Where there are no threads (the
// browser) each one is a stretch of the main thread: the menu's first frame paints the
// backdrop and the logo, and the game-over card is the largest picture a run shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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
      {"space sky", [] { return game::art::backdrop(2); }},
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
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {100, 72}})
    ->Unit(benchmark::kMillisecond);

// The same, at 0.72, painted a band of so many rows at a time (as between frames, or to
// hold less at once), against whole above: what the bands' margins cost.
void BM_PaintLookInBands(benchmark::State& state) {
  const auto& [name, make] = looks()[static_cast<std::size_t>(state.range(0))];
  const int rows = static_cast<int>(state.range(1));
  const eng::LookPtr look = make();
  const eng::Vec2 size = look->pixelSize();
  state.SetLabel(name);
  for (auto _ : state) {
    eng::Painter p(static_cast<int>(size.x), static_cast<int>(size.y), 0.72f);
    look->paint(p, "");
    std::vector<std::uint32_t> out(static_cast<std::size_t>(p.pixelWidth()) * static_cast<std::size_t>(p.pixelHeight()));
    for (int y = 0; y < p.pixelHeight(); y += rows) {
      const std::vector<std::uint32_t> band = p.paintRows(y, y + rows);
      std::copy(band.begin(), band.end(), out.begin() + static_cast<std::ptrdiff_t>(y) * p.pixelWidth());
    }
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_PaintLookInBands)
    ->ArgsProduct({{0, 3, 6}, {32, 64, 128, 256}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
