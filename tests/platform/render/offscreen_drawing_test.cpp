#include <SDL.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/solid_look.h"
#include "platform/render/ui.h"
#include "platform/sdl/look_textures.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;
using eng::Color;
using eng::Vec2;

// The offscreen target draws looks from copies fitted to the size they are shown at;
// these pin down that what lands on screen is still where and what it should be.
using OffscreenDrawing = RenderFixture;

// The first and last pixel columns on row y that are not the background.
std::pair<int, int> inkedColumns(const eng::Renderer& r, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < 540; ++x)
    if (!near(r.pixelAt(x, y), kSky, 8)) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

TEST_F(OffscreenDrawing, ALookShownSmallerOrLargerThanPaintedKeepsItsColoursAndEdges) {
  auto split = std::make_shared<SplitLook>(kRed, kBlue);  // painted 16 px wide
  struct Case {
    float size;             // world units; 60 px each
    int firstInk, lastInk;  // the columns it covers
  };
  const Case cases[] = {{3, 180, 359}, {0.5f, 255, 284}, {7, 60, 479}};
  for (const Case& c : cases) {
    eng::Sprite& s = sprite(split, {0, 0, 0}, {c.size, c.size});
    e.runFrame(1.0f / 60);
    EXPECT_TRUE(near(worldPixel(-c.size / 4, 0), kRed)) << c.size << ": " << str(worldPixel(-c.size / 4, 0));
    EXPECT_TRUE(near(worldPixel(c.size / 4, 0), kBlue)) << c.size << ": " << str(worldPixel(c.size / 4, 0));
    const auto [first, last] = inkedColumns(renderer, 480);
    EXPECT_EQ(first, c.firstInk) << c.size;
    EXPECT_EQ(last, c.lastInk) << c.size;
    e.destroy(&s.gameObject());
  }
}

TEST_F(OffscreenDrawing, MirroredTiledSpritesMirrorEveryRepeat) {
  // Two repeats of red|blue across four units, mirrored: blue|red twice.
  eng::Sprite& s = sprite(std::make_shared<SplitLook>(kRed, kBlue), {0, 0, 0}, {4, 1});
  s.tiled = true;
  s.tiles = {2, 1};
  s.flipX = true;
  struct Case {
    float offset;
    Color expected[4];  // at x = -1.5, -0.5, 0.5, 1.5
  };
  const Case cases[] = {{0, {kBlue, kRed, kBlue, kRed}}, {0.5f, {kRed, kBlue, kRed, kBlue}}};
  for (const Case& c : cases) {
    s.textureOffset = {c.offset, 0.3f};
    e.runFrame(1.0f / 60);
    const float xs[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(near(worldPixel(xs[i], 0), c.expected[i]))
          << "offset " << c.offset << " at x " << xs[i] << ": " << str(worldPixel(xs[i], 0));
  }
}

TEST_F(OffscreenDrawing, AnOpaqueSpriteOverTheWholeViewHidesWhatIsUnderIt) {
  auto sky = std::make_shared<FlatLook>(kGreen);
  eng::Sprite& backdrop = sprite(sky, {0, 0, 10}, {9, 16}, -10);
  sprite(std::make_shared<FlatLook>(kYellow), {-3, 5, 0}, {1, 1}, -20);  // under it
  sprite(std::make_shared<FlatLook>(kRed), {2, -3, 0});                    // over it
  e.runFrame(1.0f / 60);
  EXPECT_TRUE(near(worldPixel(-3, 5), kGreen)) << str(worldPixel(-3, 5));
  EXPECT_TRUE(near(worldPixel(0, 0), kGreen)) << str(worldPixel(0, 0));
  EXPECT_TRUE(near(worldPixel(2, -3), kRed)) << str(worldPixel(2, -3));
  EXPECT_TRUE(near(renderer.pixelAt(0, 0), kGreen)) << "to the very corner: " << str(renderer.pixelAt(0, 0));
  EXPECT_TRUE(near(renderer.pixelAt(539, 959), kGreen)) << str(renderer.pixelAt(539, 959));

  // See-through, it covers nothing: the background and what is under it show.
  backdrop.tint = {255, 255, 255, 128};
  e.runFrame(1.0f / 60);
  const Color half{static_cast<unsigned char>((kGreen.r + kSky.r) / 2),
                   static_cast<unsigned char>((kGreen.g + kSky.g) / 2),
                   static_cast<unsigned char>((kGreen.b + kSky.b) / 2), 255};
  EXPECT_TRUE(near(worldPixel(0, 0), half, 4)) << str(worldPixel(0, 0));
  const Color overYellow = worldPixel(-3, 5);
  EXPECT_GT(overYellow.r, half.r + 40) << "the yellow under it shows through: " << str(overYellow);

  // Smaller than the view by a little, it leaves the background showing at the edge.
  backdrop.tint = {255, 255, 255, 255};
  backdrop.size = {8.9f, 16};
  e.runFrame(1.0f / 60);
  EXPECT_TRUE(near(renderer.pixelAt(0, 480), kSky)) << str(renderer.pixelAt(0, 480));
  EXPECT_TRUE(near(worldPixel(-3, 5), kGreen)) << str(worldPixel(-3, 5));
}

TEST_F(OffscreenDrawing, WhatLiesUnderAWholeViewBackdropIsNeitherPaintedNorPaintedAhead) {
  renderer.paintBeside();
  eng::Sprite& backdrop = sprite(std::make_shared<FlatLook>(kGreen), {0, 0, 10}, {9, 16}, -10);
  auto under = std::make_shared<FlagLook>();
  sprite(under, {-3, 5, 0}, {1, 1}, -20);
  auto over = std::make_shared<FlagLook>();
  sprite(over, {2, -3, 0});
  // Long enough for several passes painting ahead, with the painters given time.
  for (int i = 0; i < 60; ++i) {
    t.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(near(worldPixel(-3, 5), kGreen)) << str(worldPixel(-3, 5));
  EXPECT_TRUE(near(worldPixel(2, -3), {255, 0, 0, 255})) << str(worldPixel(2, -3));
  EXPECT_EQ(under->totalPaints(), 0);
  EXPECT_EQ(over->totalPaints(), 1);
  // Once the backdrop no longer covers the view, what was under it shows.
  backdrop.tint = {255, 255, 255, 128};
  // Drawn, a look is painted after (a band at a time): waited for until it shows.
  for (int i = 0; i < 200 && (under->totalPaints() == 0 || worldPixel(-3, 5).r <= 100); ++i) {
    t.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  t.frames(2);
  EXPECT_EQ(under->totalPaints(), 1);
  EXPECT_GT(worldPixel(-3, 5).r, 100) << "the red under it shows through: " << str(worldPixel(-3, 5));
}

// A backdrop 9 m wide whose first metre on the left and last metre at the top are blue.
struct EdgedLook : eng::Look {
  eng::Vec2 pixelSize() const override { return {90, 160}; }
  void paint(eng::Painter& p, const std::string&) const override {
    p.clear(kGreen);
    p.fillRect(0, 0, 10, 160, kBlue);
    p.fillRect(0, 0, 90, 10, kBlue);
  }
};

TEST_F(OffscreenDrawing, LetterboxBarsShowTheBackdropMirroredAcrossTheEdgesOfTheView) {
  struct Case {
    const char* what;
    int width, height;  // of the target; the view is the largest 9:16 area in it
    int x, y;           // a pixel of a bar
    eng::Color seen;
  };
  const Case cases[] = {
      // 720 x 960: 90 px bars left and right of a 540 px view, 60 px a metre.
      {"left bar, next to the view: the blue metre mirrored", 720, 960, 80, 480, kBlue},
      {"left bar, further out: the green beyond it", 720, 960, 10, 480, kGreen},
      {"right bar: green, the right edge mirrored", 720, 960, 700, 480, kGreen},
      // 540 x 1200: 120 px bars above and below a 960 px view.
      {"top bar, next to the view: the blue top metre mirrored", 540, 1200, 270, 110, kBlue},
      {"top bar, further out: green", 540, 1200, 270, 20, kGreen},
      {"bottom bar: green, and not the dark of no backdrop", 540, 1200, 270, 1180, kGreen},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(renderer.useOffscreen(c.width, c.height)) << c.what;
    eng::Sprite& backdrop = sprite(std::make_shared<EdgedLook>(), {0, 0, 0}, {9, 16});
    e.runFrame(1.0f / 60);
    EXPECT_TRUE(near(renderer.pixelAt(c.x, c.y), c.seen)) << c.what << ": " << str(renderer.pixelAt(c.x, c.y));
    e.destroy(&backdrop.gameObject());
    e.runFrame(1.0f / 60);
  }
}

TEST_F(OffscreenDrawing, LetterboxBarsTakeTheCameraBackgroundWithoutABackdrop) {
  ASSERT_TRUE(renderer.useOffscreen(720, 960));
  sprite(std::make_shared<FlatLook>(kRed), {0, 0, 0}, {1, 1});
  e.runFrame(1.0f / 60);
  EXPECT_TRUE(near(renderer.pixelAt(40, 480), kSky)) << str(renderer.pixelAt(40, 480));
  EXPECT_TRUE(near(renderer.pixelAt(700, 900), kSky)) << str(renderer.pixelAt(700, 900));
}

TEST_F(OffscreenDrawing, ASpriteThatChangesSizeEveryFrameIsDrawnAtEachSize) {
  eng::Sprite& s = sprite(std::make_shared<FlatLook>(kRed), {0, 0, 0});
  for (int f = 0; f < 40; ++f) {
    const float size = 1 + 0.05f * static_cast<float>(f);  // 60 px growing by 3 a frame
    s.size = {size, 1};
    e.runFrame(1.0f / 60);
    const auto [first, last] = inkedColumns(renderer, 480);
    const int width = static_cast<int>(std::lround(size * 60));
    EXPECT_NEAR(last - first + 1, width, 1) << "frame " << f;
    EXPECT_NEAR((first + last + 1) / 2.0, 270, 1) << "frame " << f;
  }
}

TEST_F(OffscreenDrawing, ALookShownAtTwoSizesIsPaintedOnceAtEach) {
  // Each is painted straight at the size it is shown at, and kept: not once a frame.
  auto look = std::make_shared<FlagLook>();
  sprite(look, {-2, 0, 0}, {3, 3});
  sprite(look, {2, 0, 0}, {0.5f, 0.5f});
  t.frames(3);
  EXPECT_TRUE(near(worldPixel(-2, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(near(worldPixel(2, 0), {255, 0, 0, 255}));
  EXPECT_EQ(look->totalPaints(), 2);
}

TEST_F(OffscreenDrawing, PaintedBesideALookIsPaintedOnlyAtTheSizeItIsShown) {
  // While the copy at the shown size is being painted, the look's own picture is not
  // painted as well to stand in for it: the frame waits for the one picture it draws.
  renderer.paintBeside();
  auto inWorld = std::make_shared<FlagLook>();
  auto inUi = std::make_shared<FlagLook>();
  sprite(inWorld, {-2, 0, 0}, {2, 2});
  eng::GameObject& o = e.createObject("Image");
  o.addComponent<eng::UiRect>().size = {200, 200};
  o.addComponent<eng::Image>().look = inUi;
  t.frames(3);
  EXPECT_TRUE(near(worldPixel(-2, 0), {255, 0, 0, 255})) << str(worldPixel(-2, 0));
  EXPECT_TRUE(near(renderer.pixelAt(270, 480), {255, 0, 0, 255})) << str(renderer.pixelAt(270, 480));
  EXPECT_EQ(inWorld->totalPaints(), 1);
  EXPECT_EQ(inUi->totalPaints(), 1);
}

// A tall look with a soft haze over it, as large as asked, counting its paints: dear enough
// that a slice of 50 us never paints more than one.
struct HazyPiece : eng::Look {
  mutable std::atomic<int> paints{0};
  eng::Vec2 pixelSize() const override { return {64, 400}; }
  void paint(eng::Painter& p, const std::string&) const override {
    ++paints;
    p.fillRect(0, 0, 64, 400, kRed);
    eng::Painter haze = p.layer(64, 400);
    for (int i = 0; i < 8; ++i) haze.fillEllipse(32, 25.f + 50.f * static_cast<float>(i), 24, 12, kYellow);
    haze.blur(30);
    p.draw(haze, 0, 0);
  }
};

// Where there are no threads (the browser): once a frame is on show, a panel whose pictures
// are not painted yet has them painted within the frame's slice, and when they do not fit,
// that frame stays on show while later slices paint them; the panel then appears with all
// of its pictures, each painted once.
TEST_F(OffscreenDrawing, PaintedInSlicesANewPanelKeepsTheFrameOnShowUntilItsPicturesAreIn) {
  struct Case {
    const char* what;
    std::chrono::microseconds slice;
    bool held;  // the frame that first shows the panel keeps the one before
  };
  const Case cases[] = {{"slices too short for the panel", std::chrono::microseconds{50}, true},
                        {"a slice that holds the panel", std::chrono::seconds{10}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestEngine fresh;
    eng::Engine& en = fresh.engine;
    eng::Renderer& r = en.renderer();
    ASSERT_TRUE(r.useOffscreen(540, 960));
    en.createObject("Main Camera").addComponent<eng::Camera>().background = kSky;
    r.paintInSlices({c.slice, {}, {}});
    eng::GameObject& back = en.createObject("Backdrop");
    auto& sky = back.addComponent<eng::Sprite>();
    sky.look = std::make_shared<FlatLook>(kGreen);
    sky.size = {9, 16};
    en.runFrame(1.0f / 60);
    ASSERT_TRUE(near(r.pixelAt(270, 200), kGreen)) << "the first frame paints what it shows";
    const std::uint64_t shown = r.framesPresented();
    struct Piece {
      eng::Vec2 offset;
      std::shared_ptr<HazyPiece> look;
    };
    std::vector<Piece> panel;
    for (float x : {-250.f, 0.f, 250.f}) {
      panel.push_back({{x, 0}, std::make_shared<HazyPiece>()});
      eng::GameObject& o = en.createObject("Piece");
      auto& rect = o.addComponent<eng::UiRect>();
      rect.offset = panel.back().offset;
      rect.size = {200, 600};
      o.addComponent<eng::Image>().look = panel.back().look;
    }
    en.runFrame(1.0f / 60);
    EXPECT_EQ(r.framesPresented() == shown, c.held);
    int frames = 1;
    while (r.framesPresented() == shown && frames < 60) {
      en.runFrame(1.0f / 60);
      ++frames;
    }
    ASSERT_GT(r.framesPresented(), shown) << "shown within the frames a hold lasts";
    for (const Piece& p : panel) {
      const int x = 270 + static_cast<int>(p.offset.x / 2);
      // Its red, not the backdrop's green, at every piece in the first frame shown.
      const Color seen = r.pixelAt(x, 400);
      EXPECT_GT(seen.r, 150) << "every piece at once, at " << x << ": " << str(seen);
      EXPECT_EQ(p.look->paints.load(), 1);
    }
  }
}

// Pictures of a screen still to come are painted ahead between frames where there are no
// threads, and left alone by painters beside, which paint a screen when it comes.
TEST(LooksAheadOfAScreen, ArePaintedBetweenFramesOnlyWhereThereAreNoPaintersBeside) {
  for (const bool slices : {true, false}) {
    SCOPED_TRACE(slices ? "painted in slices" : "painted beside");
    testsupport::TestEngine t;
    ASSERT_TRUE(t.engine.renderer().useOffscreen(540, 960));
    if (slices)
      t.engine.renderer().paintInSlices({std::chrono::microseconds{2000}, {}, {}});
    else
      t.engine.renderer().paintBeside();
    auto later = std::make_shared<FlagLook>();
    t.engine.createObject("Canvas").addComponent<eng::LooksAhead>().looks = {{later, {200, 200}}};
    for (int i = 0; i < 60; ++i) {
      t.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(later->totalPaints(), slices ? 1 : 0);
  }
}

TEST_F(OffscreenDrawing, ASolidLookFillsItsRectangleInItsColourTimesTheTint) {
  eng::GameObject& o = e.createObject("Veil");
  o.addComponent<eng::UiRect>().size = {400, 200};  // x 170..370, y 430..530 on the target
  auto& image = o.addComponent<eng::Image>();
  image.look = std::make_shared<eng::SolidLook>(kRed);
  struct Case {
    Color tint, expected;
  };
  const auto mix = [](Color a, Color b) {
    return Color{static_cast<unsigned char>((a.r + b.r) / 2), static_cast<unsigned char>((a.g + b.g) / 2),
                 static_cast<unsigned char>((a.b + b.b) / 2), 255};
  };
  const Case cases[] = {{{255, 255, 255, 255}, kRed},
                        {{128, 255, 255, 255}, {115, 40, 40, 255}},
                        {{255, 255, 255, 128}, mix(kRed, kSky)}};
  for (const Case& c : cases) {
    image.tint = c.tint;
    e.runFrame(1.0f / 60);
    EXPECT_TRUE(near(renderer.pixelAt(270, 480), c.expected)) << str(c.tint) << ": " << str(renderer.pixelAt(270, 480));
    EXPECT_TRUE(near(renderer.pixelAt(171, 431), c.expected)) << str(c.tint) << ": " << str(renderer.pixelAt(171, 431));
    EXPECT_TRUE(near(renderer.pixelAt(168, 480), kSky)) << str(renderer.pixelAt(168, 480));
    EXPECT_TRUE(near(renderer.pixelAt(270, 533), kSky)) << str(renderer.pixelAt(270, 533));
  }
}

// A blue frame 4 px wide around a clear middle: the columns between its sides are alike.
struct FrameLook : eng::Look {
  eng::Vec2 pixelSize() const override { return {64, 64}; }
  void paint(eng::Painter& p, const std::string&) const override {
    p.clear({0, 0, 0, 0});
    p.fillRect(0, 0, 64, 4, kBlue);
    p.fillRect(0, 60, 64, 4, kBlue);
    p.fillRect(0, 0, 4, 64, kBlue);
    p.fillRect(60, 0, 4, 64, kBlue);
  }
};

TEST_F(OffscreenDrawing, ASqueezedInterfaceImageIsDrawnWholeAtAnySize) {
  eng::GameObject& o = e.createObject("Frame");
  auto& rect = o.addComponent<eng::UiRect>();
  o.addComponent<eng::Image>().look = std::make_shared<FrameLook>();
  struct Case {
    float side;  // canvas px; half that on the target, centred on (270, 480)
  };
  for (const Case c : {Case{600}, Case{900}, Case{1001}}) {
    rect.size = {c.side, c.side};
    e.runFrame(1.0f / 60);
    const int half = static_cast<int>(c.side / 4), left = 270 - half, right = 270 + half - 1;
    EXPECT_TRUE(near(renderer.pixelAt(left + 1, 480), kBlue, 12)) << c.side << ": " << str(renderer.pixelAt(left + 1, 480));
    EXPECT_TRUE(near(renderer.pixelAt(right - 1, 480), kBlue, 12)) << c.side << ": " << str(renderer.pixelAt(right - 1, 480));
    EXPECT_TRUE(near(renderer.pixelAt(left - 2, 480), kSky)) << c.side;
    EXPECT_TRUE(near(renderer.pixelAt(right + 2, 480), kSky)) << c.side;
    // The look is painted at the size shown: its sides are 4/64 of it wide.
    const int side = static_cast<int>(std::ceil((right - left + 1) * 4.0 / 64)) + 1;
    for (int x = left + side; x <= right - side; x += 7) {
      EXPECT_TRUE(near(renderer.pixelAt(x, 480), kSky)) << c.side << " at " << x << ": " << str(renderer.pixelAt(x, 480));
      EXPECT_TRUE(near(renderer.pixelAt(x, 480 - half + 2), kBlue, 12)) << c.side << " top at " << x;
    }
  }
}

// Straight on the texture cache, with a software renderer of its own.
struct SizedLooks : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  eng::LookTextures looks;
  eng::LookPtr look = std::make_shared<FlatLook>(kRed);

  void SetUp() override {
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    looks.keepExactSizes(true);
  }
  void TearDown() override {
    looks.clear();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  int width(const eng::LookTextures::Texture& t) const {
    int w = 0;
    if (t.sdl) SDL_QueryTexture(t.sdl, nullptr, nullptr, &w, nullptr);
    return w;
  }
  // The largest difference on any channel between an opaque texture and a picture painted
  // whole, read back 64 rows at a time through the software renderer.
  int worstDifference(const eng::LookTextures::Texture& t, const eng::Painter& whole) const {
    int worst = 0;
    for (int y = 0; y < t.height; y += 64) {
      const SDL_Rect from{0, y, t.width, std::min(64, t.height - y)}, to{0, 0, t.width, from.h};
      SDL_RenderCopy(sdl, t.sdl, &from, &to);
      for (int j = 0; j < from.h; ++j)
        for (int i = 0; i < t.width; ++i) {
          const auto* row = static_cast<const std::uint32_t*>(surface->pixels) + j * surface->pitch / 4;
          const eng::Color got{static_cast<unsigned char>(row[i] >> 16 & 255), static_cast<unsigned char>(row[i] >> 8 & 255),
                               static_cast<unsigned char>(row[i] & 255), 255};
          const eng::Color want = whole.colorAt(i, y + j);
          for (int d : {got.r - want.r, got.g - want.g, got.b - want.b}) worst = std::max(worst, std::abs(d));
        }
    }
    return worst;
  }
};

TEST_F(SizedLooks, ACopyIsMadeAtTheSizeAskedAndReused) {
  const auto a = looks.sized(sdl, look, "", 40, 30, false, false);
  ASSERT_NE(a.sdl, nullptr);
  EXPECT_EQ(width(a), 40);
  EXPECT_EQ(a.width, 40);
  EXPECT_EQ(a.height, 30);
  EXPECT_TRUE(a.opaque);
  EXPECT_EQ(looks.sized(sdl, look, "", 40, 30, false, false).sdl, a.sdl);
  // A tiled copy carries one wrapped column and row more.
  const auto tiled = looks.sized(sdl, look, "", 40, 30, false, true);
  EXPECT_EQ(tiled.width, 41);
  EXPECT_EQ(tiled.height, 31);
  EXPECT_EQ(looks.sizedCount(), 2u);
}

TEST_F(SizedLooks, SizesStayBoundedAndUnusedOnesAreDropped) {
  // A new size every frame: after a few the look is left to be stretched.
  int made = 0;
  for (int f = 0; f < 100; ++f) {
    if (looks.sized(sdl, look, "", 10 + f, 10, false, false).sdl) ++made;
    looks.endFrame();
  }
  EXPECT_LT(made, 20);
  EXPECT_LE(looks.sizedCount(), 4u);
  // More sizes in one frame than it keeps: the extra ones are stretched too.
  looks.dropOrphans();
  looks.dropOrphans();
  EXPECT_EQ(looks.sizedCount(), 0u);
  int inOneFrame = 0;
  for (int w = 1; w <= 6; ++w)
    if (looks.sized(sdl, look, "", w, 5, false, false).sdl) ++inOneFrame;
  EXPECT_EQ(inOneFrame, 4);
  // The painted texture is always there to stretch.
  EXPECT_NE(looks.get(sdl, look, "").sdl, nullptr);
}

// A flat look whose painting holds until the test lets it go, so "still being painted" is
// a state the test controls rather than a race with an idle worker.
struct HeldLook : FlatLook {
  std::atomic<bool> released{false};
  mutable std::atomic<int> paints{0};
  explicit HeldLook(eng::Color c) : FlatLook(c) {}
  void paint(eng::Painter& p, const std::string& frame) const override {
    while (!released.load()) std::this_thread::yield();
    ++paints;
    FlatLook::paint(p, frame);
  }
};

TEST_F(SizedLooks, PaintedBesideAPictureIsMissingUntilReadyAndPrefetchedOnesNeverWait) {
  looks.paintBeside(1);
  auto held = std::make_shared<HeldLook>(kRed);
  look = held;
  // Asked for while being painted: nothing to draw yet, and the cache says it waits.
  const auto painting = looks.sized(sdl, look, "", 40, 30, false, false);
  EXPECT_EQ(painting.sdl, nullptr);
  EXPECT_TRUE(painting.pending);
  EXPECT_TRUE(looks.waiting());
  held->released = true;
  looks.finishWaiting();
  const auto ready = looks.sized(sdl, look, "", 40, 30, false, false);
  ASSERT_NE(ready.sdl, nullptr);
  EXPECT_FALSE(ready.pending);
  EXPECT_EQ(ready.width, 40);
  looks.endFrame();
  EXPECT_FALSE(looks.waiting());
  // Painted ahead: asking for it later finds it made, with no wait in between.
  auto other = std::make_shared<FlatLook>(kBlue);
  looks.prefetch(sdl, other, "", 20, 20, false, false);
  EXPECT_FALSE(looks.waiting());
  while (!looks.idle()) std::this_thread::yield();
  looks.beginPrefetch(1 << 20);
  looks.prefetch(sdl, other, "", 20, 20, false, false);
  EXPECT_NE(looks.sized(sdl, other, "", 20, 20, false, false).sdl, nullptr);
  EXPECT_FALSE(looks.waiting());
}

TEST_F(SizedLooks, ACopyBeingPaintedOutlivesTheTexturesBeingDropped) {
  // Painted before a renderer exists (a window not open yet) and dropped with the old
  // renderer's textures: the picture still becomes the new renderer's texture, painted once.
  looks.paintBeside(1);
  auto held = std::make_shared<HeldLook>(kRed);
  look = held;
  looks.beginPrefetch(0);
  looks.prefetch(nullptr, look, "", 40, 30, false, false);
  looks.dropTextures();
  looks.keepOpaqueWithoutAlpha(true);
  held->released = true;
  while (!looks.idle()) std::this_thread::yield();
  const auto t = looks.sized(sdl, look, "", 40, 30, false, false);
  ASSERT_NE(t.sdl, nullptr);
  EXPECT_EQ(t.width, 40);
  EXPECT_EQ(held->paints.load(), 1);
  // A copy refused rather than being painted is not pending: it is to be stretched.
  looks.keepExactSizes(false);
  const auto refused = looks.sized(sdl, look, "", 40, 30, false, false);
  EXPECT_EQ(refused.sdl, nullptr);
  EXPECT_FALSE(refused.pending);
}

// Where there are no threads: painted ahead between frames, on the caller's thread.
TEST_F(SizedLooks, PaintedInSlicesPicturesWaitForTheQueueOrArePaintedWhenAskedFor) {
  looks.keepExactSizes(false);
  looks.paintInSlices();
  auto ahead = std::make_shared<FlagLook>();
  auto asked = std::make_shared<FlagLook>();
  looks.prefetch(sdl, ahead, "", 0, 0, false, false);
  looks.prefetch(sdl, asked, "", 0, 0, false, false);
  EXPECT_FALSE(looks.idle());
  EXPECT_EQ(ahead->totalPaints() + asked->totalPaints(), 0) << "queued, not painted";
  // Asked for before its turn: painted at once, never left out of the frame.
  EXPECT_NE(looks.get(sdl, asked, "").sdl, nullptr);
  EXPECT_FALSE(looks.waiting());
  EXPECT_EQ(asked->totalPaints(), 1);
  // No time left in the frame: nothing starts.
  EXPECT_TRUE(looks.paintQueued(std::chrono::microseconds{0}));
  EXPECT_EQ(ahead->totalPaints(), 0);
  EXPECT_FALSE(looks.paintQueued(std::chrono::seconds{5}));
  EXPECT_EQ(ahead->totalPaints(), 1);
  EXPECT_EQ(asked->totalPaints(), 1) << "painted once, not again from the queue";
  EXPECT_TRUE(looks.idle());
  // The next pass makes the texture; drawing it later paints nothing more.
  looks.beginPrefetch(1 << 20);
  looks.prefetch(sdl, ahead, "", 0, 0, false, false);
  EXPECT_NE(looks.get(sdl, ahead, "").sdl, nullptr);
  EXPECT_EQ(ahead->totalPaints(), 1);
}

// A tall opaque look with a soft haze over it, counting its paints.
struct HazyLook : eng::Look {
  mutable int paints = 0;
  eng::Vec2 pixelSize() const override { return {64, 2000}; }
  void paint(eng::Painter& p, const std::string&) const override {
    ++paints;
    p.fillRect(0, 0, 64, 2000, eng::Paint::vertical(0, kSky, 2000, kBlue));
    eng::Painter haze = p.layer(64, 2000);
    for (int i = 0; i < 20; ++i) haze.fillEllipse(32, 50.f + 100.f * static_cast<float>(i), 24, 12, i % 2 ? kYellow : kGreen);
    haze.blur(30);
    p.draw(haze, 0, 0);
  }
};

// A large picture painted between frames is spread over several slices, a band of rows at
// a time, and finished at once when a frame needs it: the same picture as painted whole.
TEST_F(SizedLooks, PaintedInSlicesALargePictureSpreadsOverFramesAndComesOutWhole) {
  looks.keepExactSizes(false);
  looks.paintInSlices();
  auto hazy = std::make_shared<HazyLook>();
  eng::Painter whole(64, 2000);
  hazy->paint(whole, "");
  for (const bool neededMidway : {false, true}) {
    SCOPED_TRACE(neededMidway ? "needed midway" : "left to the slices");
    looks.clear();
    hazy->paints = 0;
    looks.prefetch(sdl, hazy, "", 0, 0, false, false);
    int slices = 1;
    EXPECT_TRUE(looks.paintQueued(std::chrono::microseconds{50})) << "more than a slice's worth";
    if (!neededMidway)
      while (looks.paintQueued(std::chrono::microseconds{50})) ++slices;
    EXPECT_EQ(hazy->paints, 1) << "drawn once, painted in bands";
    const auto t = looks.get(sdl, hazy, "");
    ASSERT_NE(t.sdl, nullptr);
    EXPECT_FALSE(looks.waiting());
    EXPECT_TRUE(looks.idle());
    EXPECT_EQ(hazy->paints, 1);
    if (!neededMidway) {
      EXPECT_GT(slices, 2);
    }
    EXPECT_LE(worstDifference(t, whole), 1);
  }
}

// A square of its own size that notes when it is painted.
struct NotedLook : eng::Look {
  NotedLook(float side, std::vector<float>& log) : side(side), log(log) {}
  float side;
  std::vector<float>& log;
  eng::Vec2 pixelSize() const override { return {side, side}; }
  void paint(eng::Painter& p, const std::string&) const override {
    log.push_back(side);
    p.clear(kGreen);
  }
};

// Whatever a frame needs before its turn is painted whole in that frame: the largest go
// first, so that what is left for a frame to paint is small.
TEST_F(SizedLooks, PaintedInSlicesTheLargestPicturesGoFirst) {
  looks.keepExactSizes(false);
  looks.paintInSlices();
  std::vector<float> painted;
  std::vector<std::shared_ptr<NotedLook>> queued;
  for (float side : {8.f, 64.f, 16.f, 32.f}) {
    queued.push_back(std::make_shared<NotedLook>(side, painted));
    looks.prefetch(sdl, queued.back(), "", 0, 0, false, false);
  }
  while (looks.paintQueued(std::chrono::seconds{5})) {
  }
  EXPECT_EQ(painted, (std::vector<float>{64, 32, 16, 8}));
}

// Frames that wait for the slices: what a frame asks for and lacks is not painted in it but
// goes first in the queue (a picture begun ahead of need is set aside, its rows kept), and a
// large one is still spread over slices, a band at a time; the frame answers empty until it
// is in.
TEST_F(SizedLooks, WaitingForSlicesAFrameLacksItsPictureUntilTheSlicesPaintItFirst) {
  struct Case {
    const char* what;
    bool exact;  // a software target's copy at the size shown (painted whole), else the look's own (in bands)
  };
  auto ahead = std::make_shared<HazyLook>();
  auto hazy = std::make_shared<HazyLook>();
  eng::Painter whole(64, 2000);
  hazy->paint(whole, "");
  for (const Case& c : {Case{"the look's own picture", false}, Case{"a copy at the size shown", true}}) {
    SCOPED_TRACE(c.what);
    looks.clear();
    looks.keepExactSizes(c.exact);
    looks.paintInSlices();
    looks.waitForSlices(true);
    ahead->paints = hazy->paints = 0;
    looks.prefetch(sdl, ahead, "", 0, 0, false, false);
    EXPECT_TRUE(looks.paintQueued(std::chrono::microseconds{50})) << "begun in bands, not done";
    auto ask = [&] { return c.exact ? looks.sized(sdl, hazy, "", 64, 2000, false, false) : looks.get(sdl, hazy, ""); };
    const auto lacking = ask();
    EXPECT_EQ(lacking.sdl, nullptr);
    EXPECT_EQ(lacking.pending, c.exact);
    EXPECT_TRUE(looks.waiting());
    EXPECT_EQ(hazy->paints, 0) << "not painted in the frame that asks";
    looks.endFrame();
    int slices = 0;
    eng::LookTextures::Texture t;
    while (!t.sdl && slices < 100000) {
      ++slices;
      EXPECT_TRUE(looks.paintQueued(std::chrono::microseconds{50}));
      t = ask();
      looks.endFrame();
    }
    ASSERT_NE(t.sdl, nullptr);
    EXPECT_FALSE(looks.idle()) << "the picture begun ahead waits for what the frame waits for";
    EXPECT_EQ(hazy->paints, 1);
    if (!c.exact) {
      EXPECT_GT(slices, 2) << "a large picture is spread over slices";
    }
    EXPECT_FALSE(looks.waiting());
    EXPECT_LE(worstDifference(t, whole), 1);
    // The one set aside goes on from where it was: drawn once, and whole.
    while (looks.paintQueued(std::chrono::seconds{5})) {
    }
    EXPECT_EQ(ahead->paints, 1);
    looks.waitForSlices(false);
    const auto later = looks.get(sdl, ahead, "");
    ASSERT_NE(later.sdl, nullptr);
    EXPECT_LE(worstDifference(later, whole), 1);
  }
}

TEST_F(SizedLooks, PaintedAtTheShownSizeALookGrowsSharperButNeverBeyondItsOwn) {
  looks.keepExactSizes(false);
  looks.paintAtShownSize(true);
  auto flag = std::make_shared<FlagLook>();  // 8 x 8 of its own
  struct Case {
    float shown;
    int width;   // of the texture then drawn
    int paints;  // so far
  };
  // A little larger reuses the picture; markedly larger paints it again; never past 8.
  const Case cases[] = {{0.5f, 4, 1}, {0.6f, 4, 1}, {1.0f, 8, 2}, {3.0f, 8, 2}, {0.25f, 8, 2}};
  for (const Case& c : cases) {
    const auto t = looks.get(sdl, flag, "", c.shown);
    ASSERT_NE(t.sdl, nullptr) << c.shown;
    EXPECT_EQ(t.width, c.width) << c.shown;
    EXPECT_EQ(width(t), c.width) << c.shown;
    EXPECT_EQ(flag->totalPaints(), c.paints) << c.shown;
  }
  // Off, a look is painted at its own size however small it is shown.
  looks.paintAtShownSize(false);
  auto other = std::make_shared<FlagLook>();
  EXPECT_EQ(looks.get(sdl, other, "", 0.25f).width, 8);
}

TEST_F(SizedLooks, CopiesNotAskedForThisFrameCanBeLetGo) {
  // Painted ahead, then found hidden: the copy goes, made or still being painted; one
  // asked for this frame stays.
  looks.paintBeside(1);
  auto held = std::make_shared<HeldLook>(kRed);
  looks.prefetch(sdl, held, "", 40, 30, false, false);
  looks.prefetch(sdl, look, "", 20, 20, false, false);
  held->released = true;
  while (!looks.idle()) std::this_thread::yield();
  looks.endFrame();
  ASSERT_NE(looks.sized(sdl, look, "", 20, 20, false, false).sdl, nullptr);
  looks.dropUnasked(held, "");
  looks.dropUnasked(look, "");
  EXPECT_EQ(looks.sizedCount(), 1u);
  looks.endFrame();
  looks.dropUnasked(look, "");
  EXPECT_EQ(looks.sizedCount(), 0u);
  EXPECT_EQ(held->paints, 1);
}

TEST_F(SizedLooks, LargeSeeThroughCopiesWithAlikeColumnsAreSqueezedWhenAllowed) {
  auto frame = std::make_shared<FrameLook>();
  struct Case {
    const char* what;
    eng::LookPtr look;
    int side;
    bool squeezable, squeezed;
  };
  const Case cases[] = {{"a large frame", frame, 300, true, true},
                        {"not allowed", frame, 300, false, false},
                        {"too small to be worth it", frame, 60, true, false},
                        {"opaque", look, 300, true, false}};
  for (const Case& c : cases) {
    const auto t = looks.sized(sdl, c.look, "", c.side, c.side, false, false, c.squeezable);
    ASSERT_NE(t.sdl, nullptr) << c.what;
    EXPECT_EQ(t.width, c.side) << c.what;
    EXPECT_EQ(t.column >= 0, c.squeezed) << c.what;
    if (c.squeezed) {
      EXPECT_EQ(width(t), c.side - t.columns + 1) << c.what;
      // Its sides (4/64 of it each, give or take a blended edge) and one column between.
      EXPECT_LE(width(t), 2 * (c.side * 4 / 64 + 2) + 1) << c.what;
    } else {
      EXPECT_EQ(width(t), c.side) << c.what;
    }
  }
}

TEST_F(SizedLooks, NotKeepingExactSizesMakesNoCopies) {
  looks.keepExactSizes(false);
  EXPECT_EQ(looks.sized(sdl, look, "", 40, 30, false, false).sdl, nullptr);
  EXPECT_NE(looks.get(sdl, look, "").sdl, nullptr);
  EXPECT_EQ(looks.sizedCount(), 0u);
}

}  // namespace
