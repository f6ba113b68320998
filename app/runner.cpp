#include "app/runner.h"

#include <cstdio>

#include "game/scenes/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace app {

int run(const Options& options) {
  if (options.log) eng::setLogEnabled(true);
  eng::EngineOptions eo;
  eo.dataDir = options.dataDir;
  eo.seed = options.seed;
  eo.audioDevice = !options.headless;
  eng::Engine engine(eo);
  game::registerScenes(engine, {options.debug});

  const std::string first = options.scene.empty() ? game::firstScene() : options.scene;
  if (!engine.loadSceneNow(first)) {
    std::fprintf(stderr, "altura: there is no scene named '%s'\n", first.c_str());
    return 2;
  }
  const long frames = options.frames.value_or(options.headless ? 600 : -1);
  for (long i = 0; frames < 0 || i < frames; ++i) engine.runFrame(1.0f / 60.0f);
  return 0;
}

}  // namespace app
