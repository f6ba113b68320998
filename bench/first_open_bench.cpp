// The frame that first opens each screen and panel, drawn offscreen at a 540x960 window's
// size with the window's painters: the longest main-thread time of one frame from the tap
// on, with cold caches (a fresh engine each time). Each case starts from its scene
// standing still, its looks painted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "game/art/sounds.h"
#include "game/scenes/scene_list.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_backends.h"
#include "support/test_engine.h"

namespace {

struct Tap {
  int frame;
  float x, y;  // on the canvas, origin top left, as scripted input writes them
};

struct Opening {
  const char* scene;
  std::vector<Tap> taps;
};

constexpr int kSettleFrames = 40;
constexpr int kWatchedFrames = 60;

void tap(eng::Engine& e, const Tap& t) {
  const eng::Vec2 p{t.x, 1920 - t.y};
  e.renderer().pointerDown(0, p);
  e.renderer().pointerUp(0, p);
}

// Frames at the display's pace, so the painters get the time they would have.
double frame(eng::Engine& e) {
  const auto start = std::chrono::steady_clock::now();
  e.runFrame(1.0f / 60.0f);
  const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (spent < 1.0 / 60) std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60 - spent));
  return spent;
}

void BM_FirstOpen(benchmark::State& state, const Opening& o) {
  // A window makes the run's effects beside its first screens (they are made once a process).
  game::art::sounds::makeRunEffects();
  double worstSeen = 0;
  for (auto _ : state) {
    testsupport::TempDir dir;
    eng::Engine e(eng::EngineOptions{dir.path(), 1, false, &eng::sdlBackends()});
    game::registerScenes(e, {});
    e.renderer().useOffscreen(540, 960);
    e.renderer().paintBeside();
    e.loadSceneNow(o.scene);
    for (int f = 0; f < kSettleFrames; ++f) frame(e);
    double worst = 0;
    for (std::size_t k = 0; k < o.taps.size(); ++k) {
      tap(e, o.taps[k]);
      const int until = k + 1 < o.taps.size() ? o.taps[k + 1].frame - o.taps[k].frame : kWatchedFrames;
      for (int f = 0; f < until; ++f) {
        const double spent = frame(e);
        // Only the last tap's screen is the one first opened; the ones on the way are not.
        if (k + 1 == o.taps.size()) worst = std::max(worst, spent);
      }
    }
    state.SetIterationTime(worst);
    worstSeen = std::max(worstSeen, worst);
  }
  state.counters["worst_ms"] = worstSeen * 1000;
}

const Opening kSettings{"Menu", {{0, 975, 125}}};
const Opening kSocial{"Menu", {{0, 275, 125}}};
const Opening kSkins{"Menu", {{0, 290, 1645}}};
const Opening kScenarios{"Menu", {{0, 540, 1645}}};
const Opening kMissions{"Menu", {{0, 790, 1645}}};
const Opening kRubies{"Menu", {{0, 290, 1645}, {40, 990, 292}}};
const Opening kFirstRun{"Menu", {{0, 540, 1410}}};
const Opening kPause{"Jogo", {{0, 965, 115}}};
const Opening kLanguage{"Menu", {{0, 975, 125}, {40, 875, 1110}}};
const Opening kThemeTab{"Menu", {{0, 540, 1645}, {40, 360, 1642}}};

#define FIRST_OPEN(name, opening) \
  BENCHMARK_CAPTURE(BM_FirstOpen, name, opening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)
FIRST_OPEN(settings, kSettings);
FIRST_OPEN(social, kSocial);
FIRST_OPEN(skin_shop, kSkins);
FIRST_OPEN(scenario_shop, kScenarios);
FIRST_OPEN(missions, kMissions);
FIRST_OPEN(rubies, kRubies);
FIRST_OPEN(first_run, kFirstRun);
FIRST_OPEN(pause_panel, kPause);
FIRST_OPEN(language_change, kLanguage);
FIRST_OPEN(theme_tab, kThemeTab);

}  // namespace
