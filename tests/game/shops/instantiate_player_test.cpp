/*
 * Loads the run scene once for each stored character number and checks the hero it spawns: a
 * single tagged object with the right look, its control component and its children. cases()
 * supplies every valid number plus some invalid ones, and the suite at the end turns each into a
 * test with a readable name.
 */
#include <gtest/gtest.h>

#include "game/art/looks.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/scene_list.h"
#include "game/shops/skin_numbers.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

struct Case {
  int stored;  // "personagemSelecionado"; -1000: never written
  int spawned;
};

class ChosenCharacter : public ::testing::TestWithParam<Case> {};

TEST_P(ChosenCharacter, TheRunSpawnsTheTemplateOfTheStoredNumberWithEverythingTheRunNeeds) {
  const Case& c = GetParam();
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  game::registerScenes(e, game::GameSettings{});
  // Skipping the write covers the path where the preference does not exist at all.
  if (c.stored != -1000) e.prefs().setInt(game::prefs::kPersonagem, c.stored);
  ASSERT_TRUE(e.loadSceneNow("Jogo"));
  ASSERT_EQ(e.countWithTag(game::tags::kPlay), 1);
  eng::GameObject* hero = e.findWithTag(game::tags::kPlay);
  EXPECT_EQ(hero->name(), "Personagem(Clone)");
  EXPECT_NE(hero->getComponent<game::ControlPlayer>(), nullptr);
  EXPECT_EQ(hero->getComponent<eng::Sprite>()->look, game::art::character(c.spawned));
  // The children are found by position, so the template's order matters: booster, shield hum,
  // body.
  ASSERT_EQ(hero->childCount(), 4u);
  EXPECT_NE(hero->child(0)->getComponent<eng::SoundSource>(), nullptr);  // booster
  EXPECT_NE(hero->child(1)->getComponent<eng::SoundSource>(), nullptr);  // shield hum
  EXPECT_EQ(hero->child(2)->tag(), game::tags::kBody);
  // The camera, the wallet and the run's interface find it from their first frame on.
  t.frames(30);
  EXPECT_GT(hero->position().y, -100.f);
  EXPECT_FALSE(hero->getComponent<game::ControlPlayer>()->GameOver);
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (int n = 0; n < game::skin_numbers::kCharacters; ++n) all.push_back({n, n});
  // Numbers no button writes: the first character plays instead of none.
  for (int bad : {-1000, -1, game::skin_numbers::kCharacters, 999}) all.push_back({bad, 0});
  return all;
}

INSTANTIATE_TEST_SUITE_P(InstantiatePlayer, ChosenCharacter, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these names
                           // and needs each to be unique, so -1 becomes "minus1" and 999
                           // "stored999".
                           const int s = info.param.stored;
                           return s == -1000 ? std::string("never_written")
                                             : s < 0 ? "minus" + std::to_string(-s) : "stored" + std::to_string(s);
                         });

}  // namespace
