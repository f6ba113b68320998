#include "app/runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/autoplay.h"
#include "app/input_script.h"
#include "app/page_probe.h"
#include "app/print_ui.h"
#include "app/print_state.h"
#include "app/quit_signals.h"
#include "app/replay_runner.h"
#include "app/run_series.h"
#include "app/second_instance.h"
#include "app/window_runner.h"
#include "game/replay/recorder.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/gl_probe.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/services/services.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/prefs.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool writeScreenshot(eng::Engine& engine, const std::string& path) {
  if (path.empty()) return true;
  if (engine.renderer().saveScreenshot(path)) return true;
  std::fprintf(stderr, "altura: could not write %s\n", path.c_str());
  return false;
}

}  // namespace

int run(const Options& options) {
  if (options.log) eng::setLogEnabled(true);
  // Runs without a window must never reach for X or ALSA.
  if (options.headless || options.printState) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (!options.replay.empty()) return runReplay(options);
  InputScript script;
  if (!options.input.empty()) {
    script = loadInputScript(options.input);
    if (!script.error.empty()) {
      std::fprintf(stderr, "altura: --input %s\n", script.error.c_str());
      return 2;
    }
  }

  eng::RendererSetting renderer = options.renderer.value_or(eng::RendererSetting::Auto);
  if (!options.renderer)
    if (const char* env = std::getenv("ALTURA_RENDERER"))
      if (auto parsed = eng::parseRendererSetting(env)) renderer = *parsed;
  // The question to the GL driver runs beside everything the game does before its window.
  if (!options.headless && !options.printState && renderer == eng::RendererSetting::Auto)
    eng::gl_probe::startUnlessKept(eng::resolveDataDir(options.dataDir));

  eng::EngineOptions eo;
  eo.dataDir = options.dataDir;
  eo.seed = options.seed;
  eo.audioDevice = !options.headless && !options.printState;
  eo.backends = &eng::sdlBackends();
  if (!options.printState) catchQuitSignals();
  // On the heap: in the browser the frames outlive this function's stack (frame_loop.h).
  const auto owned = std::make_unique<eng::Engine>(eo);
  eng::Engine& engine = *owned;
  if (!options.printState && refuseSecondInstance(engine, !options.headless)) return 2;
  game::registerScenes(engine, {options.debug});
  exposeToPage(engine);
  // Without a window nobody would see a browser: the address is only told.
  if (options.headless)
    engine.services().setBrowser([](const std::string& url) {
      std::fprintf(stderr, "altura: would open %s\n", url.c_str());
      return true;
    });

  if (options.printState) {
    printState(engine, std::cout);
    return 0;
  }

  // Bots and run series play the climb itself, not the menus.
  std::string first = options.scene;
  if (first.empty()) first = (options.runs || options.autoplay) ? "Jogo" : game::firstScene();
  if (!engine.scenes().has(first)) {
    std::fprintf(stderr, "altura: there is no scene named '%s'\n", first.c_str());
    return 2;
  }

  // Every run is recorded into the data directory's replays (and the first one to --record).
  const auto recorder = std::make_unique<game::replay::Recorder>(engine, game::replay::Recorder::Settings{true, options.record});
  std::unique_ptr<Autoplay> bot;
  if (options.autoplay) bot = std::make_unique<Autoplay>(engine, /*heedEnemies=*/!options.beginner);
  std::unique_ptr<RunSeries> series;
  // With --runs, --frames is each run's limit (30 minutes of play unless given).
  if (options.runs)
    series = options.frames ? std::make_unique<RunSeries>(engine, *options.runs, stdout, *options.frames)
                            : std::make_unique<RunSeries>(engine, *options.runs, stdout);
  if (series) series->onCutOff([r = recorder.get()] { r->quit(); });
  const auto playerOwned = std::make_unique<ScriptPlayer>(engine, script.events);
  ScriptPlayer& player = *playerOwned;
  // What a run ends with, whichever way it ran.
  const auto finish = [&]() -> int {
    if (player.unused() > 0)
      std::fprintf(stderr, "altura: %zu input events came after the last frame and were not played\n",
                   player.unused());
    if (options.printUi) printUi(engine, std::cout);
    recorder->quit();
    if (!recorder->alsoToError().empty()) {
      std::fprintf(stderr, "altura: --record: %s\n", recorder->alsoToError().c_str());
      return 1;
    }
    return writeScreenshot(engine, options.screenshot) ? 0 : 1;
  };
  // A series ends after its last run; its --frames is each run's limit.
  long frameLimit = options.runs ? -1 : options.frames.value_or(options.headless ? 600 : -1);
  // A script's last event is always played unless --frames says otherwise.
  if (!options.frames && frameLimit >= 0 && !script.events.empty())
    frameLimit = std::max(frameLimit, script.events.back().frame + 1);

  if (!options.headless) {
    // In a window the ad service loads on its own thread, as a real one does; headless
    // runs keep loads on the frame clock so they come out the same every time.
    if (eng::LocalAds* ads = engine.services().localAds()) ads->settings().workerThread = true;
    engine.loadSceneNow(first);
    const int code = runWindowed(
        engine, frameLimit,
        [e = &engine, s = series.get(), b = bot.get(), p = &player] {
          // The series looks at the frame just run; the bot steers the next one.
          if (s && e->frameCount() > 0 && !s->afterFrame()) return false;
          p->beforeFrame(static_cast<long>(e->frameCount()));
          // A script's events are counted in frames: no rest until the last is played.
          if (p->unused() > 0) e->wakeWithin(0);
          if (b) b->beforeFrame();
          // Music and effects both switched off: nothing for the sound card to play.
          e->audio().setQuiet(e->prefs().getInt(game::prefs::kMusica) != 0 && e->prefs().getInt(game::prefs::kEfc) != 0);
          return true;
        },
        options.fast, renderer);
    if (code != 0) return code;
    return finish();
  }

  if (!options.screenshot.empty() && !engine.renderer().useOffscreen()) {
    std::fprintf(stderr, "altura: could not make an offscreen surface for the screenshot\n");
    return 1;
  }
  engine.loadSceneNow(first);
  for (long i = 0; (frameLimit < 0 || i < frameLimit) && !quitSignalled(); ++i) {
    player.beforeFrame(i);
    if (bot) bot->beforeFrame();
    engine.runFrame(kFrame);
    if (series && !series->afterFrame()) break;
    if (engine.quitRequested()) break;
  }
  if (!options.screenshot.empty() && frameLimit == 0) engine.renderer().renderFrame(1);
  return finish();
}

}  // namespace app
