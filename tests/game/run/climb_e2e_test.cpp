#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "game/pickups/escudo_script.h"
#include "game/run/control_player.h"
#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "game/scenes/jogo_templates.h"
#include "game/scenes/scene_list.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

namespace {

// The real run scene, played by the bot through the steering input only.
struct Climb : ::testing::Test {
  testsupport::TestEngine t{5};
  eng::Engine& e = t.engine;
  app::Autoplay bot{e};
  void SetUp() override {
    game::registerScenes(e, {});
    ASSERT_TRUE(e.loadSceneNow("Jogo"));
  }
  game::ControlPlayer& hero() { return *e.findWithTag(game::tags::kPlay)->getComponent<game::ControlPlayer>(); }
  void play(int frames) {
    for (int i = 0; i < frames && !hero().GameOver; ++i) {
      bot.beforeFrame();
      e.runFrame(1.0f / 60.0f);
    }
  }
};

TEST_F(Climb, BouncesUpThePlatformsAndKeepsTheSceneSmall) {
  std::size_t most = 0;
  for (int second = 0; second < 20 && !hero().GameOver; ++second) {
    play(60);
    most = std::max(most, e.liveObjectCount());
  }
  EXPECT_GT(hero().topScore, 40);
  EXPECT_LT(most, 250u);  // platforms left behind are cleared as new ones come
}

TEST_F(Climb, AKilledCharacterFallsThroughEverythingAndTheBoundaryEndsTheRun) {
  play(600);
  ASSERT_FALSE(hero().GameOver);
  // A shielded character shrugs the enemy off, so the shield must be down first; and a
  // boosted character may be shooting up, while the record must be judged from a fall.
  eng::GameObject* character = e.findWithTag(game::tags::kPlay);
  auto* shield = character->getComponent<game::Escudo_Script>();
  for (int i = 0; i < 1200 && shield && shield->EstaEscudo; ++i) play(1);
  eng::Rigidbody* body = character->getComponent<eng::Rigidbody>();
  for (int i = 0; i < 600 && body->velocity().y > 0; ++i) play(1);
  const int height = hero().topScore;
  eng::GameObject* player = e.findWithTag(game::tags::kPlay);
  e.spawn(game::templates::enemy(game::art::EnemyFamily::Meleca, 1), player->position());
  for (int i = 0; i < 300 && !hero().GameOver; ++i) e.runFrame(1.0f / 60.0f);
  EXPECT_TRUE(hero().GaOv);
  EXPECT_TRUE(hero().GameOver);
  EXPECT_EQ(hero().topScore, height);  // falling never raises the record
}

}  // namespace
