#include <gtest/gtest.h>

#include <memory>

#include "render_fixture.h"

namespace {

using namespace rendertest;

struct UnchangedFrames : RenderFixture {};

TEST_F(UnchangedFrames, AStillScreenIsShownOnceAndAMovingOneEveryFrame) {
  eng::GameObject& moving = sprite(std::make_shared<FlatLook>(kRed), {0, 0, 0}).gameObject();
  e.runFrame(1.0f / 60);
  const std::uint64_t first = renderer.framesPresented();
  EXPECT_EQ(first, 1u);
  t.frames(10);
  EXPECT_EQ(renderer.framesPresented(), first) << "nothing changed, nothing shown again";
  EXPECT_EQ(renderer.stillFrames(), 10u) << "a window's loop may rest after a few of these";

  for (int i = 1; i <= 10; ++i) {
    moving.setPosition({0.05f * static_cast<float>(i), 0, 0});
    e.runFrame(1.0f / 60);
  }
  EXPECT_EQ(renderer.framesPresented(), first + 10) << "every step of a movement is shown";
  EXPECT_EQ(renderer.stillFrames(), 0u);

  t.frames(5);
  EXPECT_EQ(renderer.framesPresented(), first + 10);
  EXPECT_EQ(renderer.stillFrames(), 5u);
  renderer.invalidate();
  e.runFrame(1.0f / 60);
  EXPECT_EQ(renderer.framesPresented(), first + 11) << "a window uncovered is shown again";
  EXPECT_EQ(renderer.stillFrames(), 0u);
  EXPECT_TRUE(near(renderer.pixelAt(270 + 30, 480), kRed)) << "the frame kept on show is the last one";
}

TEST_F(UnchangedFrames, ATintOrAHiddenSpriteCountsAsAChange) {
  eng::GameObject& o = sprite(std::make_shared<FlatLook>(kRed), {0, 0, 0}).gameObject();
  e.runFrame(1.0f / 60);
  const std::uint64_t shown = renderer.framesPresented();
  o.getComponent<eng::Sprite>()->tint = {255, 255, 255, 128};
  e.runFrame(1.0f / 60);
  EXPECT_EQ(renderer.framesPresented(), shown + 1);
  o.setActive(false);
  e.runFrame(1.0f / 60);
  EXPECT_EQ(renderer.framesPresented(), shown + 2);
  EXPECT_TRUE(near(renderer.pixelAt(270, 480), kSky)) << str(renderer.pixelAt(270, 480));
}

}  // namespace
