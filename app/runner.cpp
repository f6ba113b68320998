#include "app/runner.h"

#include <cstdio>
#include <cstdlib>

#include "app/window_runner.h"
#include "game/scenes/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace app {

int run(const Options& options) {
  if (options.log) eng::setLogEnabled(true);
  // Headless runs must never reach for X or ALSA.
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  eng::EngineOptions eo;
  eo.dataDir = options.dataDir;
  eo.seed = options.seed;
  eo.audioDevice = !options.headless;
  eng::Engine engine(eo);
  game::registerScenes(engine, {options.debug});

  const std::string first = options.scene.empty() ? game::firstScene() : options.scene;
  if (!engine.scenes().has(first)) {
    std::fprintf(stderr, "altura: there is no scene named '%s'\n", first.c_str());
    return 2;
  }

  if (!options.headless) {
    engine.loadSceneNow(first);
    const int code = runWindowed(engine, options.frames.value_or(-1));
    if (code == 0 && !options.screenshot.empty() && !engine.renderer().saveScreenshot(options.screenshot)) {
      std::fprintf(stderr, "altura: could not write %s\n", options.screenshot.c_str());
      return 1;
    }
    return code;
  }

  if (!options.screenshot.empty() && !engine.renderer().useOffscreen()) {
    std::fprintf(stderr, "altura: could not make an offscreen surface for the screenshot\n");
    return 1;
  }
  engine.loadSceneNow(first);
  const long frames = options.frames.value_or(600);
  for (long i = 0; i < frames; ++i) engine.runFrame(1.0f / 60.0f);
  if (!options.screenshot.empty()) {
    if (frames == 0) engine.renderer().renderFrame(1);
    if (!engine.renderer().saveScreenshot(options.screenshot)) {
      std::fprintf(stderr, "altura: could not write %s\n", options.screenshot.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace app
