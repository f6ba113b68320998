/*
 * Moves a tagged character by hand and checks where CameraFollow puts the camera after one frame.
 * The camera keeps its height between calls of after(), so the order of the expectations matters.
 */
#include <gtest/gtest.h>

#include "game/run/camera_follow.h"
#include "game/run/tags.h"
#include "support/test_engine.h"

namespace {

struct Follow : ::testing::Test {
  testsupport::TestEngine t;
  eng::GameObject* cam = nullptr;
  eng::GameObject* hero = nullptr;
  void SetUp() override {
    t.engine.scenes().add("T", 0, [this](eng::Engine& e) {
      hero = &e.createObject("hero");
      hero->setTag(game::tags::kPlay);
      cam = &e.createObject("cam");
      cam->setPosition({0.5f, 0, -10});
      cam->addComponent<game::CameraFollow>();
    });
    t.engine.loadSceneNow("T");
  }
  eng::Vec3 after(eng::Vec3 heroAt) {
    hero->setPosition(heroAt);
    // A frame of zero length updates the components without any time passing.
    t.engine.runFrame(0);
    return cam->position();
  }
};

// The last step starts from the 19 reached before it: a character at 5 would ask for 4, so the
// camera stays.
TEST_F(Follow, RisesOnlyWhenTheCharacterIsMoreThanOneAbove) {
  EXPECT_EQ(after({0, 1.0f, 0}), (eng::Vec3{0.5f, 0, -10}));       // exactly 1 above: stays
  EXPECT_EQ(after({0, 1.01f, 0}), (eng::Vec3{0.5f, 1.01f - 1, -10}));  // jumps to 1 below
  EXPECT_EQ(after({3, 20, 0}), (eng::Vec3{0.5f, 19, -10}));        // x and z never change
  EXPECT_EQ(after({-4, 5, 0}), (eng::Vec3{0.5f, 19, -10}));        // never down
}

}  // namespace
