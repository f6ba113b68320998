/*
 * Runs whole frames through the engine and samples the offscreen picture to check what the
 * renderer does with sprites: stacking, flipping, rotation, tiling, reuse of painted variants and
 * following the camera. The tests set up objects first, run at least one frame so the changes
 * reach the target, and only then read pixels. The last test leaves out the fixture, and with it
 * the target, to show that nothing is painted without one.
 */
#include <memory>

#include "render_fixture.h"

namespace {

using namespace rendertest;
using eng::Color;
using eng::Vec2;

struct Probe {
  const char* what;
  Vec2 world;
  Color expected;
};

using RenderScene = RenderFixture;

TEST_F(RenderScene, SpritesDrawWhereTheCameraSeesThemInSortingOrder) {
  auto red = std::make_shared<FlatLook>(kRed);
  auto blue = std::make_shared<FlatLook>(kBlue);
  auto green = std::make_shared<FlatLook>(kGreen);
  auto yellow = std::make_shared<FlatLook>(kYellow);
  auto split = std::make_shared<SplitLook>(kRed, kBlue);

  // Red spans x from -1 to 1 and blue from 0 to 2, so they share 0 to 1. The pairs below overlap
  // in the same way, each in its own part of the view, so one rule is tested at a time.
  sprite(red, {0, 0, 0}, {2, 2}, 1);
  sprite(blue, {1, 0, 0}, {2, 2}, 0);  // created later, but a lower sorting order
  sprite(green, {-2, 4, 0});
  sprite(yellow, {-1, 4, 5});          // farther away at the same order
  sprite(blue, {2, -4, 0});
  sprite(yellow, {2.5f, -4, 0});       // same order and depth: the later one on top
  sprite(split, {-2, -4, 0}).flipX = true;
  sprite(split, {0, 6, 0}).gameObject().setRotation(90);
  eng::Sprite& hidden = sprite(green, {3, 6, 0});
  hidden.visible = false;
  e.runFrame(1.0f / 60);

  // Probes keep away from sprite borders, where smoothing could mix colours. The tightest is x =
  // 1.4, 0.1 units or 6 pixels left of the yellow sprite's edge at 1.5.
  const Probe probes[] = {
      {"a sprite's own area", {-0.5f, 0.5f}, kRed},
      {"higher sorting order on top", {0.5f, 0}, kRed},
      {"the lower order where uncovered", {1.5f, 0}, kBlue},
      {"nearer on top", {-1.5f, 4}, kGreen},
      {"farther where uncovered", {-0.5f, 4}, kYellow},
      {"later creation on top", {2, -4}, kYellow},
      {"earlier creation where uncovered", {1.4f, -4}, kBlue},
      {"flipped: the right half on the left", {-2.5f, -4}, kBlue},
      {"flipped: the left half on the right", {-1.5f, -4}, kRed},
      {"turned a quarter anticlockwise: the right half on top", {0, 6.5f}, kBlue},
      {"turned a quarter anticlockwise: the left half below", {0, 5.5f}, kRed},
      {"an invisible sprite is not drawn", {3, 6}, kSky},
      {"the background elsewhere", {-3.5f, -7}, kSky},
  };
  for (const Probe& p : probes) {
    const Color got = worldPixel(p.world.x, p.world.y);
    EXPECT_TRUE(near(got, p.expected)) << p.what << ": got " << str(got) << ", expected " << str(p.expected);
  }
}

TEST_F(RenderScene, TiledSpriteRepeatsItsTextureAndScrollsByTheOffset) {
  // Two repeats of a red|blue texture across four units: each colour spans one unit.
  struct Case {
    // Measured in repeats of the texture, not in world units. Half a repeat is one unit here and
    // swaps the colours; 7.5 and -0.5 both leave the same half once whole repeats are dropped.
    Vec2 offset;
    Color expected[4];  // at x = -1.5, -0.5, 0.5, 1.5
  };
  const Case cases[] = {
      {{0, 0}, {kRed, kBlue, kRed, kBlue}},
      {{0.5f, 0}, {kBlue, kRed, kBlue, kRed}},
      {{7.5f, 0}, {kBlue, kRed, kBlue, kRed}},  // wraps around
      {{-0.5f, 0}, {kBlue, kRed, kBlue, kRed}},
      {{0.5f, 0.25f}, {kBlue, kRed, kBlue, kRed}},  // a vertical scroll of a vertically even texture
  };
  eng::Sprite& s = sprite(std::make_shared<SplitLook>(kRed, kBlue), {0, 0, 0}, {4, 1});
  s.tiled = true;
  s.tiles = {2, 1};
  for (const Case& c : cases) {
    // The same sprite is used throughout, so a new offset must take effect on the next frame.
    s.textureOffset = c.offset;
    e.runFrame(1.0f / 60);
    const float xs[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int i = 0; i < 4; ++i) {
      const Color got = worldPixel(xs[i], 0);
      EXPECT_TRUE(near(got, c.expected[i])) << "offset " << c.offset.x << "," << c.offset.y << " at x " << xs[i]
                                            << ": got " << str(got);
    }
  }
}

TEST_F(RenderScene, FlagsSelectAVariantThatIsPaintedOnceAndReused) {
  auto look = std::make_shared<FlagLook>();
  eng::Sprite& a = sprite(look, {-2, 0, 0});
  // Shares the look but has no flags, so it must stay red when the first sprite switches variant.
  sprite(look, {2, 0, 0});
  auto& flags = a.gameObject().addComponent<eng::AnimationFlags>();
  t.frames(3);
  EXPECT_TRUE(near(worldPixel(-2, 0), {255, 0, 0, 255}));

  flags.set("Squash", true);
  t.frames(3);
  EXPECT_TRUE(near(worldPixel(-2, 0), {0, 0, 255, 255}));
  EXPECT_TRUE(near(worldPixel(2, 0), {255, 0, 0, 255}));
  // Two sprites over six frames led to one painting per variant. Comparing the whole map also
  // catches an unexpected extra variant.
  EXPECT_EQ(look->paints, (std::map<std::string, int>{{"", 1}, {"squash", 1}}));
}

TEST_F(RenderScene, CameraFollowsItsObject) {
  sprite(std::make_shared<FlatLook>(kRed), {10, 20, 0});
  camera->gameObject().setPosition({10, 20, 0});
  e.runFrame(1.0f / 60);
  // With the camera at (10, 20), the middle of the view shows that world point. The second probe
  // is 2 units away, outside a sprite that reaches 1 unit from its centre.
  EXPECT_TRUE(near(worldPixel(0, 0), kRed));
  EXPECT_TRUE(near(worldPixel(2, 2), kSky));
}

// Uses TestEngine directly because the fixture's SetUp would create an offscreen target.
TEST(RenderHeadless, WithoutATargetNothingIsPainted) {
  testsupport::TestEngine t;
  t.engine.createObject("Camera").addComponent<eng::Camera>();
  auto look = std::make_shared<FlagLook>();
  t.engine.createObject("Thing").addComponent<eng::Sprite>().look = look;
  t.frames(3);
  EXPECT_EQ(look->totalPaints(), 0);
  EXPECT_FALSE(t.engine.renderer().saveScreenshot(t.dir.path() + "/shot.png"));
}

}  // namespace
