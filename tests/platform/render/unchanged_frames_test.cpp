#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/ui.h"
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

// Drawn in software, a frame draws again only where it differs from the one on show. Each
// frame of a scene on the move (sprites sliding, turning, fading, growing, coming and going
// over a backdrop) is the same as that frame drawn whole.
TEST_F(UnchangedFrames, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
  sprite(std::make_shared<SplitLook>(kBlue, kGreen), {0, 0, 0}, {9, 16}, -1);  // the backdrop
  eng::Sprite& sliding = sprite(std::make_shared<FlatLook>(kRed), {-2, 3, 0}, {1.5f, 0.4f});
  eng::Sprite& turning = sprite(std::make_shared<SplitLook>(kRed, kYellow), {1, -2, 0}, {2, 1});
  eng::Sprite& fading = sprite(std::make_shared<FlatLook>(kYellow), {-1, -4, 0}, {1, 1}, 1);
  eng::Sprite& growing = sprite(std::make_shared<SplitLook>(kGreen, kRed), {2, 5, 0}, {1, 1});
  std::vector<eng::Color> whole;
  for (int i = 0; i < 24; ++i) {
    const float f = static_cast<float>(i);
    sliding.gameObject().setPosition({-2 + 0.13f * f, 3 - 0.07f * f, 0});
    turning.gameObject().setRotation(7.5f * f);
    fading.tint.a = static_cast<unsigned char>(255 - 9 * i);
    growing.size = {1 + 0.1f * f, 1 + 0.05f * f};
    growing.flipX = i % 6 >= 3;
    fading.gameObject().setActive(i % 8 != 5);
    e.runFrame(1.0f / 60);
    const std::vector<eng::Color> drawn = renderer.pixels();
    renderer.invalidate();
    renderer.renderFrame(1);
    whole = renderer.pixels();
    ASSERT_EQ(drawn.size(), whole.size());
    int differ = 0;
    for (std::size_t k = 0; k < drawn.size(); ++k) differ += !(drawn[k] == whole[k]);
    EXPECT_EQ(differ, 0) << "frame " << i;
  }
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

// Painted beside as in a window, a still screen has the pictures and text of what it hides
// (a panel one tap away) made ahead while it stands still; none of that is on show, so the
// frame is not drawn and shown again for it.
TEST_F(UnchangedFrames, PicturesMadeAheadForAHiddenPanelDoNotShowTheStillFrameAgain) {
  renderer.paintBeside();
  auto image = [&](eng::Color c, eng::Vec2 size, eng::GameObject* parent) -> eng::GameObject& {
    eng::GameObject& o = e.createObject("Image", parent);
    o.addComponent<eng::UiRect>().size = size;
    o.addComponent<eng::Image>().look = std::make_shared<FlatLook>(c);
    return o;
  };
  image(kRed, {200, 200}, nullptr);
  eng::GameObject& panel = image(kBlue, {800, 800}, nullptr);
  for (int i = 0; i < 4; ++i) {
    eng::GameObject& row = image(kGreen, {600, 100.0f + 20 * i}, &panel);
    eng::Label& words = row.addComponent<eng::Label>();
    words.text = "row " + std::to_string(i);
    words.fontSize = 40;
  }
  panel.setActive(false);

  // Still frames are counted once nothing is left to make ahead.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (renderer.stillFrames() < 3 && std::chrono::steady_clock::now() < until) {
    e.runFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GE(renderer.stillFrames(), 3u) << "the panel's pictures were made ahead in time";
  EXPECT_EQ(renderer.framesPresented(), 1u) << "only the first frame was shown";

  panel.setActive(true);
  e.runFrame(1.0f / 60);
  EXPECT_EQ(renderer.framesPresented(), 2u);
  EXPECT_TRUE(near(renderer.pixelAt(270, 480 + 180), kBlue)) << str(renderer.pixelAt(270, 480 + 180));
  EXPECT_TRUE(near(renderer.pixelAt(270 + 130, 480), kGreen)) << "the rows made ahead are drawn";
}

}  // namespace
