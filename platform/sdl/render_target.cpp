/*
 * Owns the SDL objects a frame is drawn into: a renderer plus either a window or an offscreen
 * surface. Both open functions first close what was open, and on failure they close again, so a
 * target is either complete or empty. The renderer decides whether the target counts as open, and
 * sizes, read-back and presenting are all asked of it. SDL's video subsystem is tracked apart from
 * these objects, because it can be started before the window and outlive one window to serve the
 * next.
 */
#include "platform/sdl/render_target.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/canvas.h"
#include "platform/sdl/painter_png.h"

namespace eng {

namespace {

// One 32-bit value per pixel: alpha in the top byte, then red, green and blue. The shifts in
// pixelAt and pixels rely on this order.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Without a display SDL falls back to drivers that show nothing; a window there would
// run unseen forever, so it is refused unless someone asked for such a driver by name.
bool displayless(const char* driver) {
  // Any value of the variable counts as asking, so a run with SDL_VIDEODRIVER=dummy gets its
  // unseen window.
  if (std::getenv("SDL_VIDEODRIVER")) return false;
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

constexpr int kDefaultHeight = 960;
constexpr int kMinW = 180, kMinH = 320;

// A null usable means the display's bounds are unknown, and then only the minimum is checked. A
// size of 0x0 fails that minimum, which is how "no kept size" leads to the default.
bool keptSizeFits(int width, int height, const SDL_Rect* usable) {
  return width >= kMinW && height >= kMinH && (!usable || (width <= usable->w && height <= usable->h));
}

}  // namespace

RenderTarget::~RenderTarget() { close(); }

Vec2 RenderTarget::plannedWindowSize(int width, int height) {
  if (keptSizeFits(width, height, nullptr)) return {static_cast<float>(width), static_cast<float>(height)};
  // 960 * 9 / 16 gives a 540x960 window; openWindow may still shrink it once it knows the display.
  return {static_cast<float>(kDefaultHeight * 9 / 16), static_cast<float>(kDefaultHeight)};
}

// The renderer goes first, since it draws into the window or surface freed after it. The pointers
// are cleared, so closing twice does no harm. With keepVideo the subsystem stays up for the window
// about to be made.
void RenderTarget::close(bool keepVideo) {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  software_ = false;
  if (keepVideo) return;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool RenderTarget::startVideo() {
  // One reference to the video subsystem is held however often this is called, and close gives
  // back that one.
  if (videoStarted_) return true;
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    debugLog(std::string("no video: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  return true;
}

bool RenderTarget::openOffscreen(int width, int height) {
  close();
  if (width <= 0 || height <= 0) return false;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Catches both failures: without a surface no renderer was attempted, and close above left
  // renderer_ null.
  if (!renderer_) {
    debugLog(std::string("offscreen target refused: ") + SDL_GetError());
    close();
    return false;
  }
  software_ = true;
  return true;
}

namespace {

// SDL picks the first accelerated driver it lists; the window is made with the flags
// that one needs, so SDL never has to destroy and make it again for the renderer.
Uint32 windowFlagsForAcceleratedDriver(int& driverIndex) {
  // If no accelerated driver is listed the index stays -1, which lets SDL choose a driver itself
  // when the renderer is created.
  driverIndex = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) continue;
    driverIndex = i;
    const std::string name = info.name ? info.name : "";
    // A prefix match, so that "opengles" and "opengles2" get the OpenGL flag as well as "opengl".
    if (name.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;
    if (name == "metal") return SDL_WINDOW_METAL;
    return 0;
  }
  return 0;
}

}  // namespace

bool RenderTarget::openWindow(const std::string& title, bool software, int width, int height) {
  // Keeps the video subsystem that startVideo may already have brought up; the failure paths below
  // release it too.
  close(true);
  // Left alone, SDL shows a software renderer's frames through a GL texture, which on a
  // software GL driver costs more than all our drawing.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!startVideo()) return false;
  if (displayless(SDL_GetCurrentVideoDriver())) {
    debugLog("no display to open a window on");
    close();
    return false;
  }
  int h = kDefaultHeight;
  SDL_Rect usable{0, 0, 0, 0};
  const bool bounded = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
  // A usable height of 800 gives h = min(960, 720) = 720 and then w = 405. Without bounds h stays
  // 960.
  if (bounded) h = std::min(h, usable.h * 9 / 10);
  int w = h * 9 / 16;
  if (keptSizeFits(width, height, bounded ? &usable : nullptr)) {
    w = width;
    h = height;
  }
  int driver = -1;
  const Uint32 apiFlag = software ? 0 : windowFlagsForAcceleratedDriver(driver);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | apiFlag);
  if (!window_) {
    debugLog(std::string("window refused: ") + SDL_GetError());
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinW, kMinH);
  if (!software) {
    renderer_ = SDL_CreateRenderer(window_, driver, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) debugLog(std::string("accelerated renderer refused, drawing in software: ") + SDL_GetError());
  }
  // Reached when software was asked for and also when the accelerated renderer was refused, so a
  // window without acceleration still opens.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    debugLog(std::string("renderer refused: ") + SDL_GetError());
    close();
    return false;
  }
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  // Taken from the renderer actually made, not from the request, because the fallback above may
  // have changed it.
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  debugLog(std::string("drawing with SDL's '") + (known ? info.name : "?") + "' renderer in a " +
           std::to_string(w) + "x" + std::to_string(h) + " window");
  return true;
}

bool RenderTarget::softwareWithoutAlpha() const {
  if (!software_ || !window_) return false;
  // The software renderer draws straight into the window's surface.
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  return surface && surface->format->format == SDL_PIXELFORMAT_RGB888;
}

int RenderTarget::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // SDL reports a rate of 0 when it is unspecified and a negative display index on error; both end
  // in the default.
  if (videoStarted_ && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

int RenderTarget::width() const {
  int w = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, nullptr);
  return w;
}

int RenderTarget::height() const {
  int h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, nullptr, &h);
  return h;
}

PixelRect RenderTarget::canvasArea() const {
  return canvasAreaIn({static_cast<float>(width()), static_cast<float>(height())});
}

PixelRect RenderTarget::canvasAreaIn(Vec2 output) {
  const float w = output.x, h = output.y;
  const float aspect = kCanvasSize.x / kCanvasSize.y;
  if (w <= 0 || h <= 0) return {};
  // Wider than the canvas: full height, bars left and right. At 9:16, a 1920x1080 output gives an
  // area 607.5 wide starting at x = 656.25. Otherwise the width is full and the bars lie above and
  // below: 1080x2400 gives a height of 1920 starting at y = 240.
  if (w / h > aspect) return {(w - h * aspect) / 2, 0, h * aspect, h};
  return {0, (h - w / aspect) / 2, w, w / aspect};
}

Vec2 RenderTarget::windowSize() const {
  if (!window_) return {static_cast<float>(width()), static_cast<float>(height())};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 RenderTarget::windowToPixels(Vec2 p) const {
  const Vec2 win = windowSize();
  if (win.x <= 0 || win.y <= 0) return p;
  // With a 540-wide window and a 1080-pixel output, x = 100 becomes 200.
  return {p.x * static_cast<float>(width()) / win.x, p.y * static_cast<float>(height()) / win.y};
}

void RenderTarget::present() {
  if (!renderer_) return;
  if (window_)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

bool RenderTarget::present(const std::vector<SDL_Rect>& rects) {
  if (!renderer_) return false;
  // Queued drawing has to reach the window's surface before rectangles of it are copied to the
  // screen.
  SDL_RenderFlush(renderer_);
  if (!window_ || rects.empty()) return true;
  // As SDL_RenderPresent does, nothing is shown while the window is hidden or minimised.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return true;
  return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

Color RenderTarget::pixelAt(int x, int y) const {
  // Outside the output, or when reading fails, the answer is transparent black, which a caller
  // can't tell from a real pixel of that value.
  if (!renderer_ || x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
  const SDL_Rect r{x, y, 1, 1};
  Uint32 argb = 0;
  if (SDL_RenderReadPixels(renderer_, &r, kFormat, &argb, 4) != 0) return {0, 0, 0, 0};
  return {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
          static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
}

std::vector<Color> RenderTarget::pixels() const {
  if (!renderer_) return {};
  // Rows run from the top without padding, so pixel (x, y) is at y * width() + x. A failed read
  // gives an empty vector.
  std::vector<Uint32> argb(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
  if (SDL_RenderReadPixels(renderer_, nullptr, kFormat, argb.data(), width() * 4) != 0) return {};
  std::vector<Color> out(argb.size());
  for (std::size_t i = 0; i < argb.size(); ++i)
    out[i] = {static_cast<unsigned char>(argb[i] >> 16), static_cast<unsigned char>(argb[i] >> 8),
              static_cast<unsigned char>(argb[i]), static_cast<unsigned char>(argb[i] >> 24)};
  return out;
}

bool RenderTarget::savePng(const std::string& path) const {
  if (!renderer_) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, kFormat);
  // SDL may pad the surface's rows, so its own pitch is passed here and used to step between rows
  // below.
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, kFormat, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // A window's back buffer may carry no alpha; a frame is opaque whatever it reads.
    for (int y = 0; y < shot->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    ok = writeSurfacePng(shot, path);
  }
  if (!ok) debugLog("screenshot not written to " + path + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

void RenderTarget::setIcon(const Pixels& icon) {
  if (!window_ || icon.width <= 0 || icon.height <= 0) return;
  // The surface only borrows the icon's pixels, which must hold width * height values; freeing it
  // leaves them with the caller.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.argb.data()), icon.width,
                                                      icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);  // SDL keeps its own copy
  SDL_FreeSurface(s);
}

}  // namespace eng
