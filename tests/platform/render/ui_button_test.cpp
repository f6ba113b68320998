/*
 * Drive buttons and rects through the renderer's pointer calls and check callbacks, pressed state,
 * positions and drawn pixels. Pointer positions are in canvas pixels, 1080 x 1920 with y going up,
 * so the centre is at (540, 960). Most tests build buttons with the fixture's helper, whose
 * callbacks add to a Counts owned by the test, then send down, move and up for a pointer id.
 * Pointer calls take effect at once, while drawn changes are read only after a frame has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/solid_look.h"
#include "platform/render/ui.h"
#include "render_fixture.h"
#include "support/test_engine.h"

namespace {

using eng::Vec2;

struct Counts {
  int clicks = 0, presses = 0, releases = 0;
};

struct UiButton : ::testing::Test {
  // Declared first because the two references below are taken from it as the fixture is built.
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::Renderer& r = e.renderer();

  // A button centred `offset` px from the canvas centre.
  eng::Button& button(Counts& counts, Vec2 offset = {0, 0}, Vec2 size = {400, 200}, eng::GameObject* parent = nullptr) {
    eng::GameObject& o = e.createObject("Button", parent);
    auto& rect = o.addComponent<eng::UiRect>();
    rect.offset = offset;
    rect.size = size;
    auto& b = o.addComponent<eng::Button>();
    // The callbacks hold a reference, so counts must live for as long as the button can still be
    // pressed, hidden or released.
    b.onClick = [&counts] { ++counts.clicks; };
    b.onPress = [&counts] { ++counts.presses; };
    b.onRelease = [&counts] { ++counts.releases; };
    return b;
  }
};

// With the default size and offset a button covers x 340..740 and y 860..1060, which holds this
// point and not the next.
constexpr Vec2 kInside{600, 1000};
constexpr Vec2 kOutside{100, 100};

TEST_F(UiButton, AClickIsAPressAndAReleaseBothInsideAShownInteractableButton) {
  struct Case {
    const char* what;
    Vec2 down, up;
    bool hidden, interactable;
    bool pressedWhileDown;
    int clicks;
  };
  const Case cases[] = {
      {"press and release inside", kInside, kInside, false, true, true, 1},
      {"release outside", kInside, kOutside, false, true, true, 0},
      {"press outside, release inside", kOutside, kInside, false, true, false, 0},
      {"hidden", kInside, kInside, true, true, false, 0},
      {"not interactable", kInside, kInside, false, false, false, 0},
  };
  for (const Case& c : cases) {
    Counts counts;
    eng::Button& b = button(counts);
    b.interactable = c.interactable;
    // Inactive before the press, so the hidden case tests whether a press is taken at all.
    b.gameObject().setActive(!c.hidden);
    r.pointerDown(0, c.down);
    // Checked between down and up, as every case ends up not pressed.
    EXPECT_EQ(b.pressed(), c.pressedWhileDown) << c.what;
    r.pointerUp(0, c.up);
    EXPECT_FALSE(b.pressed()) << c.what;
    EXPECT_EQ(counts.clicks, c.clicks) << c.what;
    // Counts ends with this round, so its button has to go before the next one, which also puts a
    // new button in the same place.
    e.destroy(&b.gameObject());
    t.frames(1);
  }
}

TEST_F(UiButton, HoldButtonsHoldWhileAPointerStaysOnThem) {
  Counts counts;
  eng::Button& b = button(counts);
  r.pointerDown(3, kInside);
  EXPECT_EQ(counts.presses, 1);
  // Still inside, so the hold goes on.
  r.pointerMove(3, {650, 1010});
  EXPECT_TRUE(b.pressed());
  // Leaving the button ends the hold with a release, though the pointer is still down.
  r.pointerMove(3, kOutside);
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(counts.releases, 1);
  // Coming back with the same pointer presses again, so one touch can give several presses and
  // releases.
  r.pointerMove(3, kInside);
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(counts.presses, 2);

  // Hiding a held button releases it at once, without waiting for a frame.
  b.gameObject().setActive(false);
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(counts.releases, 2);
  b.gameObject().setActive(true);
  // The hold ended when the button was hidden and showing it did not resume it, so letting go
  // inside gives neither a click nor a second release.
  r.pointerUp(3, kInside);
  EXPECT_EQ(counts.clicks, 0);
  EXPECT_EQ(counts.releases, 2);
}

TEST_F(UiButton, TwoFingersHoldTwoButtonsAtOnce) {
  Counts left, right;
  eng::Button& l = button(left, {-300, -700}, {200, 200});
  eng::Button& rt = button(right, {300, -700}, {200, 200});
  // Each point is the centre of its button: 540 - 300 = 240 and 960 - 700 = 260. The ids keep the
  // two holds apart, so lifting pointer 1 leaves the right button held.
  r.pointerDown(1, {240, 260});
  r.pointerDown(2, {840, 260});
  EXPECT_TRUE(l.pressed());
  EXPECT_TRUE(rt.pressed());
  r.pointerUp(1, {240, 260});
  EXPECT_FALSE(l.pressed());
  EXPECT_TRUE(rt.pressed());
}

TEST_F(UiButton, TheTopmostButtonUnderThePointTakesThePress) {
  Counts panel, child, later, hiddenTop;
  // The panel covers x 40..1040 and y 460..1460, so it lies under every point tried below and
  // takes the press when nothing above it does.
  eng::Button& p = button(panel, {0, 0}, {1000, 1000});
  button(child, {0, 200}, {200, 200}, &p.gameObject());
  button(later, {300, 0}, {200, 200});
  eng::Button& h = button(hiddenTop, {-300, 0}, {200, 200});
  h.gameObject().setActive(false);
  struct Case {
    Vec2 at;
    const Counts* winner;
  };
  const Case cases[] = {
      {{540, 1160}, &child},  // a child draws over its parent
      {{840, 960}, &later},   // a later root over an earlier one
      {{240, 960}, &panel},   // a hidden button takes nothing
      {{540, 700}, &panel},
  };
  for (const Case& c : cases) {
    // The counts add up over the rounds, so each round looks at the difference; this also shows
    // that no other button was clicked.
    const Counts before[4] = {panel, child, later, hiddenTop};
    r.pointerDown(0, c.at);
    r.pointerUp(0, c.at);
    const Counts* all[4] = {&panel, &child, &later, &hiddenTop};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(all[i]->clicks - before[i].clicks, all[i] == c.winner ? 1 : 0) << c.at.x << "," << c.at.y << " #" << i;
  }
}

TEST_F(UiButton, WindowPointsMapOntoTheLetterboxedCanvas) {
  ASSERT_TRUE(r.useOffscreen(720, 960));  // 90 px bars left and right
  struct Case {
    Vec2 window, canvas;
  };
  // The view is 540 px wide for 1080 canvas px, so a window pixel is 2 canvas px and y turns over:
  // (630 - 90) * 2 = 1080. A point in a bar is not clamped: (0 - 90) * 2 = -180.
  const Case cases[] = {
      {{90, 960}, {0, 0}},
      {{630, 0}, {1080, 1920}},
      {{360, 480}, {540, 960}},
      {{0, 960}, {-180, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 got = r.windowToCanvas(c.window);
    EXPECT_NEAR(got.x, c.canvas.x, 0.01) << c.window.x << "," << c.window.y;
    EXPECT_NEAR(got.y, c.canvas.y, 0.01) << c.window.x << "," << c.window.y;
  }
}

TEST(UiRect, ARectMovesWithTheOffsetsOfTheRectsAboveIt) {
  testsupport::TestEngine t;
  eng::GameObject& panel = t.engine.createObject("Panel");
  auto& p = panel.addComponent<eng::UiRect>();
  p.anchor = {0.5f, 1};
  p.offset = {100, -300};
  // The chain of rects must pass through an object without one: the title still moves with the
  // panel.
  eng::GameObject& group = t.engine.createObject("Group", &panel);  // no rect of its own
  eng::GameObject& title = t.engine.createObject("Title", &group);
  auto& c = title.addComponent<eng::UiRect>();
  c.anchor = {0, 0};
  c.offset = {50, 60};
  // The anchor is a fraction of the canvas: 0.5 * 1080 + 100 = 640 and 1 * 1920 - 300 = 1620.
  EXPECT_EQ(p.canvasCenter(), (Vec2{640, 1620}));
  // Only offsets are inherited, not the panel's anchor: 0 + 50 + 100 = 150 and 0 + 60 - 300 =
  // -240.
  EXPECT_EQ(c.canvasCenter(), (Vec2{150, -240}));
  // No size was set, so these points test the default one, which reaches about 100 px to each side
  // of the centre.
  EXPECT_TRUE(c.contains({150 + 99, -240 - 59}));
  EXPECT_FALSE(c.contains({150 + 101, -240}));
}

using UiDraw = rendertest::RenderFixture;

TEST_F(UiDraw, InterfaceDrawsOverTheWorldInHierarchyOrderAndPressedButtonsShrinkAndDarken) {
  using namespace rendertest;
  // A backdrop over the whole view, so yellow at a probe means that nothing of the interface is
  // drawn there.
  sprite(std::make_shared<FlatLook>(kYellow), {0, 0, 0}, {9, 16});
  auto image = [&](eng::Color c, Vec2 offset, Vec2 size, eng::GameObject* parent) -> eng::GameObject& {
    eng::GameObject& o = e.createObject("Image", parent);
    auto& rect = o.addComponent<eng::UiRect>();
    rect.offset = offset;
    rect.size = size;
    o.addComponent<eng::Image>().look = std::make_shared<FlatLook>(c);
    return o;
  };
  // A canvas px is half a target pixel: the button spans x 170..370, y 430..530 on the
  // target and its child x 195..345.
  eng::GameObject& buttonObject = image(kRed, {0, 0}, {400, 200}, nullptr);
  auto& b = buttonObject.addComponent<eng::Button>();
  image(kGreen, {0, 0}, {300, 150}, &buttonObject);
  // Overlaps the button at x 170..195, left of the button's child, so the probe at 180 tells which
  // of the two roots is on top.
  image(kBlue, {-250, 0}, {200, 200}, nullptr);                        // x 95..195
  image(kGreen, {-400, 0}, {200, 200}, nullptr).setActive(false);     // x 20..120
  e.runFrame(1.0f / 60);

  const struct {
    const char* what;
    int x;
    eng::Color expected;
  } probes[] = {
      {"the button", 355, kRed},
      {"the button's edge", 367, kRed},
      {"a child over its parent", 270, kGreen},
      {"the child's edge", 343, kGreen},
      {"a later root over an earlier one", 180, kBlue},
      {"hidden objects are skipped", 50, kYellow},
  };
  for (const auto& p : probes)
    EXPECT_TRUE(near(renderer.pixelAt(p.x, 480), p.expected)) << p.what << ": " << str(renderer.pixelAt(p.x, 480));

  // The point lies on the child image, which has no button of its own, so the press goes to the
  // button beneath it.
  renderer.pointerDown(0, {540, 960});
  ASSERT_TRUE(b.pressed());
  e.runFrame(1.0f / 60);
  EXPECT_LT(renderer.pixelAt(355, 480).r, kRed.r - 20) << "darker";
  // The probe is 97 px from the centre of a button reaching 100, so shrinking by a little over 3
  // percent uncovers the backdrop.
  EXPECT_TRUE(near(renderer.pixelAt(367, 480), kYellow)) << "smaller";
  EXPECT_TRUE(near(renderer.pixelAt(270, 480), kGreen)) << "its content keeps its colour";
  // Likewise the child reached 75 px from the centre and this probe is at 73.
  EXPECT_FALSE(near(renderer.pixelAt(343, 480), kGreen)) << "its content shrinks with it";
}

// A look of one colour draws as a filled rectangle: through its tint, over what is
// behind it, inside the canvas only (a veil reaches past the canvas's edges).
TEST_F(UiDraw, APlainColourIsFilledInThroughItsTintAndStopsAtTheCanvasEdge) {
  using namespace rendertest;
  ASSERT_TRUE(renderer.useOffscreen(720, 960));  // the canvas at x 90..630, bars beside it
  sprite(std::make_shared<FlatLook>(kYellow), {0, 0, 0}, {9, 16});
  auto plain = [&](eng::Color colour, eng::Color tint, Vec2 offset, Vec2 size) {
    eng::GameObject& o = e.createObject("Plain");
    auto& rect = o.addComponent<eng::UiRect>();
    rect.offset = offset;
    rect.size = size;
    auto& image = o.addComponent<eng::Image>();
    image.look = std::make_shared<eng::SolidLook>(colour);
    image.tint = tint;
  };
  // Reaches 300 canvas px past each side, 150 on the target, which is more than the 90 px bars;
  // without clipping at the canvas edge it would dim them. Created first, it lies under the two
  // plain images that follow.
  plain({255, 255, 255, 255}, {0, 0, 200, 128}, {0, 0}, {1680, 2520});  // the veil
  plain(kRed, {255, 255, 255, 255}, {-300, 0}, {200, 200});              // x 175..275
  // The tint multiplies the colour, so white takes the tint's own colour.
  plain({255, 255, 255, 255}, kGreen, {300, 0}, {200, 200});             // x 445..545
  e.runFrame(1.0f / 60);
  auto mix = [](eng::Color under, eng::Color over, int a) {
    // Ordinary blending with a out of 255, rounded down: 200 over 0 at 128 gives 25600 / 255 =
    // 100.
    auto ch = [a](int u, int o) { return static_cast<unsigned char>((o * a + u * (255 - a)) / 255); };
    return eng::Color{ch(under.r, over.r), ch(under.g, over.g), ch(under.b, over.b), 255};
  };
  const struct {
    const char* what;
    int x;
    eng::Color expected;
  } probes[] = {
      {"the veil over the world", 360, mix(kYellow, {0, 0, 200, 255}, 128)},
      {"an opaque colour", 225, kRed},
      {"white through a tint", 495, kGreen},
      // The world fills the bars beside the canvas, and no veil dims them.
      {"the bar beside the canvas", 40, kYellow},
      {"the other bar", 680, kYellow},
  };
  for (const auto& p : probes)
    EXPECT_TRUE(near(renderer.pixelAt(p.x, 480), p.expected, 4)) << p.what << ": " << str(renderer.pixelAt(p.x, 480));
}

}  // namespace

namespace {

TEST_F(UiButton, ASidewaysSlideIsASwipeAndNotAClick) {
  struct Case {
    const char* what;
    Vec2 up;
    int swipe;  // 0: none
    int clicks;
  };
  // From x 600, the first case moves 150 px left and ends inside the button, yet counts as a swipe
  // and not a click. Moving 80 px is still a click. The last moves 150 across but 200 down and
  // ends below the button, so it is neither.
  const Case cases[] = {
      {"slide left", {450, 1010}, -1, 0},
      {"slide right, past the edge", {1000, 980}, 1, 0},
      {"too short to swipe", {680, 1000}, 0, 1},
      {"more down than across", {450, 800}, 0, 0},
  };
  for (const Case& c : cases) {
    Counts counts;
    int swiped = 0;
    eng::Button& b = button(counts);
    // Called with -1 for left and 1 for right, so a swiped still at 0 means that no swipe was
    // reported.
    b.onSwipe = [&swiped](int direction) { swiped = direction; };
    r.pointerDown(0, kInside);
    r.pointerMove(0, c.up);
    r.pointerUp(0, c.up);
    EXPECT_EQ(swiped, c.swipe) << c.what;
    EXPECT_EQ(counts.clicks, c.clicks) << c.what;
    EXPECT_FALSE(b.pressed()) << c.what;
    e.destroy(&b.gameObject());
    t.frames(1);
  }
}

TEST_F(UiButton, AButtonWithoutASwipeActionStillOnlyClicksWhenLetGoInside) {
  Counts counts;
  button(counts);
  r.pointerDown(0, kInside);
  // 180 px to the left would be long enough for a swipe, but neither the button nor a parent takes
  // one, so letting go inside, at x 420 of 340..740, is a click.
  r.pointerUp(0, {420, 1000});
  EXPECT_EQ(counts.clicks, 1);
}

}  // namespace

namespace {

TEST_F(UiButton, ASlideThatStartsOnAButtonAboveASwipingOneSwipesIt) {
  struct Case {
    const char* what;
    Vec2 up;
    int swipe;
    int buyClicks;
  };
  const Case cases[] = {
      {"slide left from the buy button", {450, 1005}, -1, 0},
      {"slide right from the buy button", {800, 995}, 1, 0},
      {"a tap on the buy button", {610, 1000}, 0, 1},
      {"slid far and back: neither", {620, 1000}, 0, 0},
  };
  for (const Case& c : cases) {
    Counts page, buy;
    int swiped = 0;
    eng::Button& pageButton = button(page, {0, 0}, {900, 900});
    pageButton.onSwipe = [&swiped](int direction) { swiped = direction; };
    // Centred on kInside, 540 + 60 and 960 + 40, so every press starts on it. It has no swipe
    // action, and the slide is passed to the page it is a child of.
    eng::Button& buyButton = button(buy, {60, 40}, {200, 124}, &pageButton.gameObject());
    r.pointerDown(0, kInside);
    // The label picks this case: if its text no longer contains "back", the detour is skipped and
    // the case becomes a plain tap.
    if (std::string(c.what).find("back") != std::string::npos) {
      // 200 px to the right is a swipe. Returning to 20 px from the start cancels it but does not
      // bring the click back.
      r.pointerMove(0, {800, 1000});
      EXPECT_FALSE(buyButton.pressed()) << c.what << ": the buy button lets go once the slide is a swipe";
    }
    r.pointerMove(0, c.up);
    r.pointerUp(0, c.up);
    EXPECT_EQ(swiped, c.swipe) << c.what;
    EXPECT_EQ(buy.clicks, c.buyClicks) << c.what;
    // Even a plain tap does not reach the page, because the button above it takes the press.
    EXPECT_EQ(page.clicks, 0) << c.what;
    EXPECT_FALSE(buyButton.pressed()) << c.what;
    e.destroy(&pageButton.gameObject());
    t.frames(1);
  }
}

// Page dots 100 px wide, 124 apart (centres at 540 and 664 with the canvas centre at 540, 960).
TEST_F(UiButton, APressWithinAFingersReachOfASmallButtonPressesIt) {
  struct Case {
    const char* what;
    Vec2 at;
    int first, second, under;
  };
  // The dots cover x 490..590 and 614..714, and y 910..1010. At x 604 the first is 14 px away and
  // the second 10, so the nearer wins. At y 1040 the first dot is 30 px away, out of reach, and
  // the panel gets the click.
  const Case cases[] = {
      {"on the first dot", {540, 960}, 1, 0, 0},
      {"just beside the first dot", {596, 960}, 1, 0, 0},
      {"between the dots, nearer the second", {604, 960}, 0, 1, 0},
      {"just above the second dot", {664, 1016}, 0, 1, 0},
      {"out of reach of both", {540, 1040}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Counts first, second, under;
    // Lies under every point tried, so a near miss is given to a dot even though the panel really
    // contains the point.
    eng::Button& panel = button(under, {0, 0}, {1000, 400});
    button(first, {0, 0}, {100, 100});
    button(second, {124, 0}, {100, 100});
    r.pointerDown(0, c.at);
    r.pointerUp(0, c.at);
    EXPECT_EQ(first.clicks, c.first) << c.what;
    EXPECT_EQ(second.clicks, c.second) << c.what;
    EXPECT_EQ(under.clicks, c.under) << c.what;
    e.destroy(&panel.gameObject());
    for (eng::GameObject* o : {e.find("Button"), e.find("Button")})
      if (o) e.destroy(o);
    t.frames(1);
  }
}

}  // namespace
