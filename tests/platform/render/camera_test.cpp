/*
 * Camera mapping from screen pixels to world units, and which camera the renderer treats as the
 * main one. The role goes to the first camera created, passes to the next when that one is
 * destroyed, and ends at null when none is left.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "support/test_engine.h"

namespace {

TEST(Camera, ScreenPointsMapOntoTheViewAroundTheCamera) {
  testsupport::TestEngine t;
  eng::GameObject& o = t.engine.createObject("Camera");
  o.setPosition({3, 10, -10});
  auto& cam = o.addComponent<eng::Camera>();  // half height 8, 9:16: 9 x 16 units
  struct Case {
    eng::Vec3 screen, world;
  };
  // The 1920 pixels of height show 16 units, so 120 pixels make one unit, counted from the
  // screen's middle with y up. For (270, 1440): x = 3 + (270 - 540) / 120 = 0.75 and y = 10 +
  // (1440 - 960) / 120 = 14. The z is passed through; the camera's own -10 plays no part.
  const Case cases[] = {
      {{0, 0, 0}, {3 - 4.5f, 2, 0}},
      {{1080, 1920, 0}, {7.5f, 18, 0}},
      {{540, 960, 0}, {3, 10, 0}},
      {{270, 1440, 2}, {0.75f, 14, 2}},
  };
  for (const Case& c : cases) {
    const eng::Vec3 w = cam.screenToWorld(c.screen);
    EXPECT_FLOAT_EQ(w.x, c.world.x) << c.screen.x << "," << c.screen.y;
    EXPECT_FLOAT_EQ(w.y, c.world.y) << c.screen.x << "," << c.screen.y;
    EXPECT_FLOAT_EQ(w.z, c.world.z) << c.screen.x << "," << c.screen.y;
  }
  EXPECT_EQ(cam.viewSize(), (eng::Vec2{9, 16}));
}

TEST(Camera, TheFirstCameraCreatedIsTheMainOneUntilItGoes) {
  testsupport::TestEngine t;
  eng::Renderer& r = t.engine.renderer();
  EXPECT_EQ(r.mainCamera(), nullptr);
  auto& first = t.engine.createObject("First").addComponent<eng::Camera>();
  auto& second = t.engine.createObject("Second").addComponent<eng::Camera>();
  EXPECT_EQ(r.mainCamera(), &first);

  t.engine.destroy(&first.gameObject());
  t.frames(1);
  EXPECT_EQ(r.mainCamera(), &second);
  t.engine.destroy(&second.gameObject());
  t.frames(1);
  EXPECT_EQ(r.mainCamera(), nullptr);
}

}  // namespace
