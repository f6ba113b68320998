// The effects switch reaches every effect of the run: with "Efc" at 1 nothing but the
// music is heard, however the run goes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/autoplay.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

std::set<std::string> heard(int efc, std::uint64_t seed) {
  testsupport::TestEngine t(seed);
  eng::Engine& e = t.engine;
  game::registerScenes(e, {});
  e.prefs().setInt(game::prefs::kEfc, efc);
  e.loadSceneNow("Jogo");
  app::Autoplay bot(e, /*heedEnemies=*/false);  // short runs: many endings, many sounds
  std::set<std::string> out;
  for (int frame = 0; frame < 4000; ++frame) {
    bot.beforeFrame();
    e.runFrame(1.0f / 60);
    for (const eng::Audio::Played& p : e.audio().log())
      if (p.volume > 0 && p.clip != "runMusic" && p.clip != "menuMusic") out.insert(p.clip);
    e.audio().clearLog();
    if (frame % 600 == 599) e.scenes().load("Jogo");  // a restart, as the game-over panel offers
  }
  return out;
}

TEST(EffectsSwitch, OffSilencesEveryEffectOfTheRun) {
  EXPECT_FALSE(heard(0, 5).empty()) << "the run made no sound to silence";
  const std::set<std::string> none;
  EXPECT_EQ(heard(1, 5), none);
}

}  // namespace
