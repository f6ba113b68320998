#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "game/pickups/coins_scripts.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/scene_list.h"
#include "support/test_engine.h"

namespace {

struct Outcome {
  int height = 0;
  int coins = 0;
  long deathFrame = -1;  // -1: still going at the end
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "height " << o.height << ", coins " << o.coins << ", death frame " << o.deathFrame;
}

Outcome play(std::uint64_t seed, int frames, bool heedEnemies) {
  testsupport::TestEngine t(seed);
  game::registerScenes(t.engine, {});
  t.engine.loadSceneNow("Jogo");
  app::Autoplay bot(t.engine, heedEnemies);
  Outcome o;
  for (int f = 0; f < frames; ++f) {
    bot.beforeFrame();
    t.engine.runFrame(1.0f / 60.0f);
    auto* control = t.engine.findWithTag(game::tags::kPlay)->getComponent<game::ControlPlayer>();
    if (control->GameOver && o.deathFrame < 0) o.deathFrame = f;
    o.height = control->topScore;
  }
  o.coins = t.engine.findWithTag(game::tags::kBody)->getComponent<game::Coins_Scripts>()->moedasAtual;
  return o;
}

// The same seed and the same inputs give the same run. The golden values change only on
// purpose, with the game's rules or tuning: update them then, never to make this pass.
TEST(Determinism, AFixedSeedReplaysTheSameRun) {
  const Outcome careful = play(11, 4000, true);
  EXPECT_EQ(play(11, 4000, true), careful);
  EXPECT_EQ(careful, (Outcome{638, 118, -1}));
  // The beginner runs into an enemy: the frame of death is pinned too.
  EXPECT_EQ(play(11, 4000, false), (Outcome{303, 67, 1729}));
}

}  // namespace
