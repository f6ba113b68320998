/*
 * A bot plays the "Jogo" scene at a fixed 60 frames a second, and while exactly three runs are
 * finished the character's state is printed every 3000 frames, or 50 s of game time. Nothing is
 * asserted: the output is there to be read.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "app/autoplay.h"
#include "app/run_series.h"
#include "game/scenes/scene_list.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

TEST(ZzDiag, Soak) {
  testsupport::TestEngine t(42);
  eng::Engine& e = t.engine;
  game::registerScenes(e, {});
  e.loadSceneNow("Jogo");
  app::Autoplay bot(e);
  app::RunSeries series(e, 6, stdout);
  long f = 0;
  while (true) {
    bot.beforeFrame();
    e.runFrame(1.0f / 60.0f);
    ++f;
    if (series.results().size() == 3 && f % 3000 == 0) {
      eng::GameObject* h = e.findWithTag("Play");
      auto* rb = h->getComponent<eng::Rigidbody>();
      std::printf("f %ld y %.2f vy %.2f x %.2f booster %d shield %d gun %d top %d enemies %d plats %d\n", f, h->position().y, rb->velocity().y, h->position().x,
        h->child(0)->activeSelf(), h->child(1)->activeSelf(), h->child(3)->activeSelf(), h->getComponent<game::ControlPlayer>()->topScore,
        e.countWithTag("Enemy"), e.countWithTag("Plat"));
    }
    if (!series.afterFrame()) break;
    // Bounds the loop if the series does not end first: 400,000 frames are about 111 minutes of
    // game time.
    if (f > 400000) break;
  }
}
