#include <gtest/gtest.h>

#include "game/pickups/coins_scripts.h"
#include "game/pickups/escudo_script.h"
#include "game/run/real_run.h"
#include "game/run/tags.h"
#include "game/scenes/jogo_templates.h"
#include "game/scenes/run_interface.h"
#include "platform/render/ui.h"

namespace {

namespace ui = game::runui;

// The real scene: a shield taken, an enemy survived, the next one fatal, the panel up.
TEST(FullRun, ShieldSavesOnceThenTheNextEnemyEndsTheRunWithItsCoinsOnThePanel) {
  testsupport::RealRun run;
  eng::Engine& e = run.e;
  run.steps(5);
  auto at = [&] { return run.hero()->position(); };
  auto* shield = run.hero()->getComponent<game::Escudo_Script>();

  e.spawn(game::templates::moedas(), at());  // three coins right where the character is
  e.spawn(game::templates::trampoline(), at());
  run.steps(3);
  ASSERT_TRUE(shield->EstaEscudo);

  e.spawn(game::templates::enemy(game::art::EnemyFamily::Meleca, 1), at());
  run.steps(60);
  EXPECT_FALSE(run.control()->GaOv) << "the shield keeps the enemy harmless";

  for (int i = 0; i < 700 && run.hero()->child(1)->activeSelf(); ++i) run.steps(1);
  run.steps(3);
  ASSERT_FALSE(shield->EstaEscudo);

  e.spawn(game::templates::enemy(game::art::EnemyFamily::RosaPink, 1), at());
  for (int i = 0; i < 300 && !run.control()->GameOver; ++i) run.steps(1);
  EXPECT_TRUE(run.control()->GaOv);
  ASSERT_TRUE(run.control()->GameOver);
  run.steps(2);
  EXPECT_TRUE(run.shown(ui::kGameOverPanel));
  eng::GameObject* coins = run.findIn(*run.find(ui::kGameOverPanel), ui::kCoinsGameOver);
  ASSERT_NE(coins, nullptr);
  // The three spawned for it, and any the bouncing picked up from the first platforms.
  const int counted = e.findWithTag(game::tags::kBody)->getComponent<game::Coins_Scripts>()->moedasAtual;
  EXPECT_GE(counted, 3);
  EXPECT_EQ(coins->getComponent<eng::Label>()->text, std::to_string(counted));
}

}  // namespace
