/*
 * Spawns decor templates in the real run scene and follows them until they are cleared or wrap
 * around the sides. The fixture loads the scene, keeps its camera and destroys the decor already
 * there, so that what a test finds is what it placed. Raising the camera by hand then stands for
 * the climb, and running frames lets the scene's own clean-up act.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/art/decor_looks.h"
#include "game/run/tags.h"
#include "game/scenes/decor_templates.h"
#include "game/scenes/scene_list.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "support/test_engine.h"

namespace {

// The real run scene; the test moves its camera by hand, as a climb would.
struct DecorInTheRun : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::GameObject* cam = nullptr;
  void SetUp() override {
    game::registerScenes(e, {});
    ASSERT_TRUE(e.loadSceneNow("Jogo"));
    t.frames(1);
    cam = &e.renderer().mainCamera()->gameObject();
    // Only the decor the test places.
    for (eng::GameObject* o : e.findAllWithTag(game::tags::kObj)) e.destroy(o);
    t.frames(1);
  }
};

// Every decor object stays until it is wholly below the view and is then cleared, and
// it is drawn behind the platforms.
TEST_F(DecorInTheRun, EachLeavesThroughTheCleanUpOnceOutOfSight) {
  for (int d = 0; d < game::art::kDecorCount; ++d) {
    const auto which = static_cast<game::art::Decor>(d);
    // Positions are taken at the centre, so half the height gives the top edge, the last part to
    // leave the view.
    const float half = game::art::decorSize(which).y / 2;
    const float camY = cam->position().y;
    eng::GameObject* o = e.spawn(game::templates::decorObject(which), {0, camY + 2, 0});
    ASSERT_TRUE(o) << d;
    EXPECT_TRUE(o->compareTag(game::tags::kObj)) << d;
    // Some templates carry the sprite on the object itself and others on their first child, so
    // both places are tried.
    EXPECT_LT(o->getComponent<eng::Sprite>() ? o->getComponent<eng::Sprite>()->sortingOrder
                                             : o->child(0)->getComponent<eng::Sprite>()->sortingOrder,
              0)
        << d;
    // The reference turns null once the object is destroyed, which ends the loop; the raw pointer
    // would be left dangling.
    const eng::Ref<eng::GameObject> ref = o->ref();
    float lastTop = 0;
    for (int f = 0; f < 400 && ref.get(); ++f) {
      // Read before the camera moves, so it keeps the top edge from the last frame in which the
      // object existed.
      lastTop = ref.get()->position().y + half;
      const eng::Vec3 c = cam->position();
      cam->setPosition({c.x, c.y + 0.4f, c.z});
      t.frames(1);
    }
    EXPECT_FALSE(ref.get()) << "decor " << d << " was never cleared";
    const float viewBottom = cam->position().y - 8;
    // The camera climbs 0.4 a frame, so the 0.45 margin allows for about one step between that
    // reading and the clean-up.
    EXPECT_LT(lastTop, viewBottom + 0.45f) << "decor " << d << " was cleared while in view";
    EXPECT_GT(lastTop, viewBottom - 6) << "decor " << d << " lingered far below the view";
  }
}

TEST_F(DecorInTheRun, AGliderLeavingOnTheRightComesBackOnTheLeft) {
  const float y = cam->position().y;
  eng::GameObject* bird = e.spawn(game::templates::decorObject(game::art::Decor::Flappy00), {4.6f, y, 0});
  // Starts beyond the right edge, so any position the bird takes replaces it. The lowest value is
  // then the point where it re-enters, near -4.1.
  float least = 10;
  bool wentRight = false;
  for (int f = 0; f < 120; ++f) {
    t.frames(1);
    wentRight = wentRight || bird->position().x > 5;
    least = std::min(least, bird->position().x);
  }
  EXPECT_TRUE(wentRight);
  EXPECT_NEAR(least, -4.1f, 0.1f);
  EXPECT_NEAR(bird->position().y, y, 1e-3f);
}

}  // namespace
