/*
 * Opens an SDL renderer on either a resizable window or a surface in memory, and serves both
 * alike: size, the area the canvas fills, presenting, reading pixels back. Both ways of opening
 * first close what was open and leave the target closed on failure, so a null renderer_ tells the
 * other methods that there is nothing to draw on. window_ tells the two kinds apart: it is null
 * offscreen, where the size in pixels also serves as the window size.
 */
#include "platform/render/render_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/canvas.h"

namespace eng {

namespace {

// Surfaces and read-backs share this format; the shifts in pixelAt and the alpha mask in savePng
// depend on it.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Without a display SDL falls back to drivers that show nothing; a window there would
// run unseen forever, so it is refused unless someone asked for such a driver by name.
bool displayless(const char* driver) {
  if (std::getenv("SDL_VIDEODRIVER")) return false;
  return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

RenderTarget::~RenderTarget() { close(); }

// The renderer goes before the window or surface it draws to, and the video subsystem last. The
// cleared pointers make a second call harmless.
void RenderTarget::close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  software_ = false;
  // Gives back only the start made by openWindow; openOffscreen takes none.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool RenderTarget::openOffscreen(int width, int height) {
  close();
  if (width <= 0 || height <= 0) return false;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  // A failed surface leaves renderer_ null from close(), so the one test below covers both
  // failures.
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    debugLog(std::string("offscreen target refused: ") + SDL_GetError());
    close();
    return false;
  }
  software_ = true;
  return true;
}

bool RenderTarget::openWindow(const std::string& title) {
  close();
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    debugLog(std::string("no video: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  if (displayless(SDL_GetCurrentVideoDriver())) {
    debugLog("no display to open a window on");
    close();
    return false;
  }
  int h = 960;
  SDL_Rect usable;
  // A usable height of 900 gives a window 810 high and 455 wide; from 1067 up, the 960 holds.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) h = std::min(h, usable.h * 9 / 10);
  const int w = h * 9 / 16;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    debugLog(std::string("window refused: ") + SDL_GetError());
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    debugLog(std::string("accelerated renderer refused, drawing in software: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    debugLog(std::string("renderer refused: ") + SDL_GetError());
    close();
    return false;
  }
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return true;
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

// The largest centred area with the canvas's aspect, bars filling the rest. Were the canvas 9:16,
// a 1000x1600 target would give x 50, width 900 and the full height.
PixelRect RenderTarget::canvasArea() const {
  const float w = static_cast<float>(width()), h = static_cast<float>(height());
  const float aspect = kCanvasSize.x / kCanvasSize.y;
  if (w <= 0 || h <= 0) return {};
  if (w / h > aspect) return {(w - h * aspect) / 2, 0, h * aspect, h};
  return {0, (h - w / aspect) / 2, w, w / aspect};
}

Vec2 RenderTarget::windowSize() const {
  if (!window_) return {static_cast<float>(width()), static_cast<float>(height())};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// On a high-density display the output has more pixels than the window has units: with 540 units
// over 1080 pixels, x 100 becomes 200.
Vec2 RenderTarget::windowToPixels(Vec2 p) const {
  const Vec2 win = windowSize();
  if (win.x <= 0 || win.y <= 0) return p;
  return {p.x * static_cast<float>(width()) / win.x, p.y * static_cast<float>(height()) / win.y};
}

// An offscreen target has nothing to show, but its queued drawing must still be carried out on the
// surface.
void RenderTarget::present() {
  if (!renderer_) return;
  if (window_)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

Color RenderTarget::pixelAt(int x, int y) const {
  if (!renderer_ || x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
  const SDL_Rect r{x, y, 1, 1};
  Uint32 argb = 0;
  if (SDL_RenderReadPixels(renderer_, &r, kFormat, &argb, 4) != 0) return {0, 0, 0, 0};
  return {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
          static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
}

bool RenderTarget::savePng(const std::string& path) const {
  if (!renderer_) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, kFormat);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, kFormat, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // A window's back buffer may carry no alpha; a frame is opaque whatever it reads.
    for (int y = 0; y < shot->h; ++y) {
      // The pitch is in bytes and may exceed four times the width, so rows are found through it.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) debugLog("screenshot not written to " + path + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace eng
