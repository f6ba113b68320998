#pragma once
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/display.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

// Where frames go: nowhere, an offscreen surface or a window. Opening one starts the
// SDL parts it needs and nothing else, so a run that never draws never touches SDL.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool openOffscreen(int width, int height);
  // A window made once for the renderer it keeps: with `software`, SDL's software
  // renderer on a framebuffer that is not GL-backed; otherwise the first accelerated
  // renderer SDL offers, with the window flags that renderer needs. A size of zero or
  // one the screen cannot hold takes a portrait window 90% of the screen's height.
  bool openWindow(const std::string& title, bool software, int width = 0, int height = 0);
  // Starts SDL's video ahead of openWindow, which then only makes the window.
  bool startVideo();
  // The size openWindow(…, width, height) will make the window, as far as it can be told
  // before the display is known: the kept size when one is given, else the default.
  static Vec2 plannedWindowSize(int width, int height);
  // The display's refresh rate in frames a second (60 when it does not say).
  int refreshRate() const;
  bool open() const { return renderer_ != nullptr; }
  bool isWindow() const { return window_ != nullptr; }
  // Drawing in software, where every scaled or blended pixel costs the processor.
  bool software() const { return software_; }
  // Drawing in software into a window whose pixels are 32-bit RGB without alpha.
  bool softwareWithoutAlpha() const;
  SDL_Renderer* sdl() const { return renderer_; }

  // The output size in pixels, which on a high-density screen exceeds the window's size.
  int width() const;
  int height() const;
  // The largest 9:16 area centred in the output; the rest are letterbox bars.
  PixelRect canvasArea() const;
  // The same for an output of that size.
  static PixelRect canvasAreaIn(Vec2 output);
  // A point in window coordinates, as mouse events give them, in output pixels.
  Vec2 windowToPixels(Vec2 windowPoint) const;
  // The window size in its own coordinates (the output size offscreen).
  Vec2 windowSize() const;
  // The window's icon (ARGB, straight alpha); nothing offscreen.
  void setIcon(const Pixels& icon);

  // Shows the frame in the window; offscreen it only finishes the drawing.
  void present();
  // Shows only these rectangles of the frame (the rest stays as it was), drawn in
  // software into a window; offscreen it only finishes the drawing. False when the
  // window could not take them: the next frame should be drawn whole.
  bool present(const std::vector<SDL_Rect>& rects);
  Color pixelAt(int x, int y) const;
  std::vector<Color> pixels() const;
  bool savePng(const std::string& path) const;

 private:
  void close(bool keepVideo = false);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool videoStarted_ = false;
  bool software_ = false;
};

}  // namespace eng
