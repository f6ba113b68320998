/*
 * Render into offscreen targets, and into windows on SDL's dummy video driver, then read pixels
 * back to check what was drawn. The offscreen tests use the engine and renderer of the shared
 * fixture. The window tests build their own engine, and what must be in place beforehand, such as
 * the driver variable and the kept window size, is set before openWindow. In the software tests
 * pictures are painted away from the thread that runs the frames, so the tests run frames in a
 * bounded loop until the expected colours appear.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>
#include <filesystem>
#include <memory>

#include "platform/render/ui.h"
#include "platform/render/window_size.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

struct RenderTargets : RenderFixture {};

TEST_F(RenderTargets, ScreenshotWritesTheFrameAsPng) {
  sprite(std::make_shared<FlatLook>(kRed), {0, 0, 0});
  e.runFrame(1.0f / 60);
  const std::string path = t.dir.path() + "/shot.png";
  ASSERT_TRUE(renderer.saveScreenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The file may load in another pixel layout, so it is converted to 32-bit ARGB, the layout the
  // reader below unpacks.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  auto at = [shot](int x, int y) {
    // The pitch is in bytes and may include padding, so the row offset comes from it and not from
    // the width. Dividing by 4 turns bytes into 32-bit pixels.
    const Uint32 v = static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
    // In ARGB8888 alpha is the top byte and blue the lowest, while Color takes red, green, blue,
    // alpha.
    return eng::Color{static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                      static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 24)};
  };
  EXPECT_TRUE(near(at(270, 480), kRed)) << str(at(270, 480));
  EXPECT_TRUE(near(at(10, 10), kSky)) << str(at(10, 10));
  SDL_FreeSurface(shot);
  // A folder that does not exist must give false.
  EXPECT_FALSE(renderer.saveScreenshot(t.dir.path() + "/no/such/folder/shot.png"));
}

TEST_F(RenderTargets, TargetsOfAnotherShapeAreLetterboxed) {
  struct Case {
    int width, height;
    int barX, barY;      // a pixel in a bar
    int viewX, viewY;    // a pixel just inside the view
  };
  // The view keeps the shape 540 x 960. At 720 wide, 180 px are left over, 90 on each side, so x
  // 40 is in a bar and x 95 in the view. At 1200 high, 240 are left over, 120 above and below, so
  // y 60 is in a bar and y 125 in the view.
  const Case cases[] = {
      {720, 960, 40, 480, 95, 480},   // wide: bars left and right
      {540, 1200, 270, 60, 270, 125}, // tall: bars above and below
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(renderer.useOffscreen(c.width, c.height));
    e.runFrame(1.0f / 60);
    const eng::Color bar = renderer.pixelAt(c.barX, c.barY);
    EXPECT_LT(bar.r + bar.g + bar.b, 3 * 40) << "dark bars: " << str(bar);
    EXPECT_TRUE(near(renderer.pixelAt(c.viewX, c.viewY), kSky)) << c.width << "x" << c.height;
  }
}

TEST(RenderWindow, AWindowDrawsAndTakesScreenshotsOnTheDummyDriver) {
  // The last argument 0 keeps a driver already set in the environment. SDL reads the variable when
  // its video starts, so it has to be set before the window opens.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  testsupport::TestEngine t;
  eng::Renderer& r = t.engine.renderer();
  ASSERT_TRUE(r.openWindow("Altura test"));
  EXPECT_TRUE(r.hasWindow());
  t.engine.createObject("Camera").addComponent<eng::Camera>().background = kSky;
  t.frames(2);
  const std::string path = t.dir.path() + "/window.png";
  EXPECT_TRUE(r.saveScreenshot(path));
  EXPECT_TRUE(std::filesystem::file_size(path) > 0);
  const eng::Vec2 size = r.windowSize();
  EXPECT_GT(size.y, size.x);
}

TEST(RenderWindow, DrawnInSoftwareTheFirstScreenIsPaintedOnceAtTheKeptWindowSize) {
  // Painted before the window opens, at the size it was kept at, and drawn from that.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  testsupport::TestEngine t;
  // Must come before openWindow, which takes the size from here; the width of 360 checked below
  // shows that it did.
  ASSERT_TRUE(eng::saveWindowSize(t.engine.dataDir(), {360, 640}));
  t.engine.createObject("Camera").addComponent<eng::Camera>().background = kSky;
  auto inWorld = std::make_shared<FlagLook>();
  auto inUi = std::make_shared<FlagLook>();
  eng::GameObject& s = t.engine.createObject("Sprite");
  // The sprite covers window x 60..140 and the image, 200 canvas px at 3 to a window pixel, about
  // 147..213. They do not overlap, so each probe sees one look only.
  s.setPosition({-2, 0, 0});
  auto& sprite = s.addComponent<eng::Sprite>();
  sprite.look = inWorld;
  sprite.size = {2, 2};
  eng::GameObject& o = t.engine.createObject("Image");
  o.addComponent<eng::UiRect>().size = {200, 200};
  o.addComponent<eng::Image>().look = inUi;
  eng::Renderer& r = t.engine.renderer();
  ASSERT_TRUE(r.openWindow("Altura test", eng::RendererSetting::Software));
  ASSERT_EQ(r.windowSize().x, 360);
  // 40 px a world unit in a 360 x 640 window; a picture painted after the first frame
  // fades in over a few more.
  auto drawn = [&] {
    return near(r.pixelAt(180 - 80, 320), {255, 0, 0, 255}) && near(r.pixelAt(180, 320), {255, 0, 0, 255});
  };
  // The limit makes a picture that never arrives fail the test instead of hanging it, and the
  // yield gives the painting thread a turn.
  for (int f = 0; f < 5000 && !drawn(); ++f) {
    t.frames(1);
    std::this_thread::yield();
  }
  EXPECT_TRUE(drawn()) << str(r.pixelAt(100, 320)) << " " << str(r.pixelAt(180, 320));
  // A second paint, for instance at another size once the window is open, would make these counts
  // 2.
  EXPECT_EQ(inWorld->totalPaints(), 1);
  EXPECT_EQ(inUi->totalPaints(), 1);
}

// One colour, painted only once the test lets it go, with perhaps another to stand in for it.
struct HeldLook : FlatLook {
  std::optional<eng::Color> standInColour;
  // Atomic because the test's thread sets it while a painting thread is polling it.
  std::atomic<bool> released{false};
  HeldLook(eng::Color c, std::optional<eng::Color> standIn) : FlatLook(c), standInColour(standIn) {}
  // Spins until released, so a frame that waited for this paint would never end. That is how the
  // test shows that the first frame does not wait.
  void paint(eng::Painter& p, const std::string& frame) const override {
    while (!released.load()) std::this_thread::yield();
    FlatLook::paint(p, frame);
  }
  std::optional<eng::Color> standIn() const override { return standInColour; }
};

TEST(RenderWindow, TheFirstScreenIsShownBeforeItsPicturesArePaintedAndEachFadesIn) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  testsupport::TestEngine t;
  ASSERT_TRUE(eng::saveWindowSize(t.engine.dataDir(), {360, 640}));
  t.engine.createObject("Camera").addComponent<eng::Camera>().background = kSky;
  struct Shown {
    std::shared_ptr<HeldLook> look;
    int x;  // window pixel at its centre (3 canvas pixels a window pixel), y 320
    eng::Color first;  // what the first frame shows there
  };
  const Shown shown[] = {{std::make_shared<HeldLook>(kRed, kBlue), 80, kBlue},
                         {std::make_shared<HeldLook>(kGreen, std::nullopt), 280, kSky}};
  for (const Shown& s : shown) {
    eng::GameObject& o = t.engine.createObject("Image");
    auto& rect = o.addComponent<eng::UiRect>();
    rect.size = {300, 300};
    // Turns a window x into an offset from the canvas centre at 540: 80 * 3 - 540 = -300 and 280 *
    // 3 - 540 = 300. Each image is 100 window pixels wide, so the two stay apart.
    rect.offset = {static_cast<float>(s.x * 3 - 540), 0};
    o.addComponent<eng::Image>().look = s.look;
  }
  eng::Renderer& r = t.engine.renderer();
  ASSERT_TRUE(r.openWindow("Altura test", eng::RendererSetting::Software));
  t.frames(1);
  EXPECT_EQ(r.framesPresented(), 1u) << "the first frame does not wait for the pictures";
  for (const Shown& s : shown) EXPECT_TRUE(near(r.pixelAt(s.x, 320), s.first)) << s.x << ": " << str(r.pixelAt(s.x, 320));
  // Only after the first frame has been checked, as from here on the pictures may arrive at any
  // moment.
  for (const Shown& s : shown) s.look->released = true;
  // Once painted, each fades in over several frames, from its stand-in or from what is
  // under it, then stays.
  auto done = [&] { return near(r.pixelAt(80, 320), kRed) && near(r.pixelAt(280, 320), kGreen); };
  int between = 0;
  for (int f = 0; f < 5000 && !done(); ++f) {
    t.frames(1);
    const eng::Color c = r.pixelAt(80, 320);
    if (!near(c, kBlue) && !near(c, kRed)) ++between;
    std::this_thread::yield();
  }
  EXPECT_TRUE(done()) << str(r.pixelAt(80, 320)) << " " << str(r.pixelAt(280, 320));
  EXPECT_GE(between, 3) << "it fades in rather than appearing at once";
}

}  // namespace
