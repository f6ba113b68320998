// Decor keeps coming however the player climbs: a long wait in place (the camera still)
// must not leave the decor drifting off above the view, still counted against the cap.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/tags.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

class DecorSupply : public ::testing::TestWithParam<int> {};

TEST_P(DecorSupply, AMinuteInPlaceThenAClimbStillShowsDecor) {
  testsupport::TestEngine t(5);
  eng::Engine& e = t.engine;
  e.prefs().setInt(game::prefs::kCenario, GetParam());
  game::registerScenes(e, {});
  ASSERT_TRUE(e.loadSceneNow(game::scenes::kJogo));
  eng::GameObject* hero = e.findWithTag(game::tags::kPlay);
  ASSERT_NE(hero, nullptr);
  const float start = hero->position().y;
  // Held where it is, as a player bouncing in place holds the camera still.
  const auto holdAt = [&](float y) {
    hero->setPosition({0, y, 0});
    e.runFrame(1.0f / 60);
  };
  for (int f = 0; f < 60 * 60; ++f) holdAt(start);
  // Nothing counted against the cap is lost out of sight for good.
  const float still = e.renderer().mainCamera()->gameObject().position().y;
  for (eng::GameObject* o : e.findAllWithTag(game::tags::kObj)) {
    EXPECT_LT(std::abs(o->position().x), 7.5f) << o->name();
    EXPECT_LT(o->position().y - still, 40.0f) << o->name();
  }
  // Then a climb at a steady 4 m/s for 20 s: decor must come into view along the way.
  int seen = 0;
  for (int f = 0; f < 20 * 60; ++f) {
    holdAt(start + 4.0f * static_cast<float>(f) / 60);
    const eng::Camera* cam = e.renderer().mainCamera();
    const float cy = cam->gameObject().position().y;
    for (eng::GameObject* o : e.findAllWithTag(game::tags::kObj))
      if (std::abs(o->position().x) < 5.5f && std::abs(o->position().y - cy) < 8.0f) {
        ++seen;
        break;
      }
  }
  EXPECT_GT(seen, 60) << "frames with decor in view during the climb";
}

INSTANTIATE_TEST_SUITE_P(EachTheme, DecorSupply, ::testing::Range(0, 5));

}  // namespace
