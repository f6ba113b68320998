/*
 * Drives "Jogo" with the bot for benchmarks, rebuilding engine and bot together when a run falls
 * short. Each rebuild raises the seed by one, so a starting seed fixes the order of seeds tried.
 * The engines share one data directory.
 */
#include "bench_support.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/storage/prefs.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_backends.h"

namespace bench {

PlayedRun::PlayedRun(std::uint64_t seed, bool draw, int theme) : seed_(seed), draw_(draw), theme_(theme) { fresh(); }

void PlayedRun::fresh() {
  bot.reset();
  // The old engine goes before the new one is built on the same directory; assigning alone would
  // have both alive at once.
  engine.reset();
  engine = std::make_unique<eng::Engine>(eng::EngineOptions{dir.path(), seed_, false, &eng::sdlBackends()});
  game::registerScenes(*engine, {});
  if (theme_ >= 0) engine->prefs().setInt(game::prefs::kCenario, theme_);
  if (draw_) engine->renderer().useOffscreen();
  engine->loadSceneNow("Jogo");
  bot = std::make_unique<app::Autoplay>(*engine);
}

void PlayedRun::frame() {
  bot->beforeFrame();
  engine->runFrame(1.0f / 60.0f);
}

int PlayedRun::height() {
  eng::GameObject* hero = engine->findWithTag(game::tags::kPlay);
  return hero ? hero->getComponent<game::ControlPlayer>()->topScore : 0;
}

bool PlayedRun::over() {
  eng::GameObject* hero = engine->findWithTag(game::tags::kPlay);
  return !hero || hero->getComponent<game::ControlPlayer>()->GameOver;
}

bool PlayedRun::playTo(int metres, int maxRuns) {
  for (int run = 0; run < maxRuns; ++run) {
    // A run that stalls for ten minutes of game time counts as ended.
    for (long f = 0; f < 60L * 60 * 10 && !over() && height() < metres; ++f) frame();
    // Reaching the height on the frame that ends the run does not count. From seed 7 with maxRuns
    // 3, failure tries 7, 8 and 9 and leaves a fresh run on 10.
    if (height() >= metres && !over()) return true;
    ++seed_;
    fresh();
  }
  return false;
}

}  // namespace bench
