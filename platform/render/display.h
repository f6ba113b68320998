#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/resample.h"
#include "platform/render/renderer_choice.h"

namespace eng {

// A rectangle in target pixels, y down.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// Where the renderer's frames are shown: a window or an offscreen surface. The engine
// and the game never see what does the drawing; the one implementation is SDL's
// (platform/sdl/sdl_display.h), which the game binary, the tools and the tests hand the
// engine through its Backends. Without a display nothing is drawn and nothing costs.
// How long a frame paints pictures between frames where there are no threads: at least
// `least`, and on while less than `frame` has gone by since the frame began (`held` when the
// frame keeps the one on show, having nothing new to show).
struct SliceBudget {
  std::chrono::microseconds least, frame, held;
};

class Display {
 public:
  virtual ~Display() = default;

  virtual bool openOffscreen(int width, int height) = 0;
  virtual bool openWindow(const std::string& title, RendererSetting setting) = 0;
  virtual bool open() const = 0;
  virtual bool isWindow() const = 0;
  virtual int refreshRate() const = 0;
  virtual void rememberWindowSize() const = 0;

  // Draws the renderer's frame; true when it was shown (a frame equal to the one on
  // show is not shown again).
  virtual bool renderFrame(float interpolation) = 0;
  virtual void invalidate() = 0;
  virtual std::uint64_t framesPresented() const = 0;
  // How many frames in a row showed nothing new and left nothing to paint or upload: a
  // window's loop may then slow down until something happens.
  virtual std::uint64_t stillFrames() const { return 0; }
  // How many rendered texts are held now (what text memory there is, by count).
  virtual std::size_t textsHeld() const { return 0; }
  virtual bool saveScreenshot(const std::string& pngPath) = 0;
  virtual Color pixelAt(int x, int y) const = 0;
  // Every pixel of the target, row by row from the top-left; empty without one.
  virtual std::vector<Color> pixels() const { return {}; }
  virtual void releaseTextures() = 0;

  // The largest 9:16 area centred in the output.
  virtual PixelRect canvasArea() const = 0;
  // A point in window coordinates, as mouse events give them, in output pixels.
  virtual Vec2 windowToPixels(Vec2 windowPoint) const = 0;
  // The window's size in its own coordinates; the output size offscreen.
  virtual Vec2 windowSize() const = 0;
  // The window's icon, for the desktop's task bar and window list; nothing offscreen.
  virtual void setWindowIcon(const Pixels& icon) { (void)icon; }
  // Offscreen too, pictures are painted on worker threads as a window's are, and a frame
  // that lacks some keeps the one before (benchmarks time a window's frames this way).
  virtual void paintBeside() {}
  // Offscreen too, pictures are painted between frames on the caller's thread as in the
  // browser, which has no threads (see SliceBudget), and a frame that lacks some keeps the
  // one before while the slices paint them.
  virtual void paintInSlices(const SliceBudget& budget) { (void)budget; }
};

}  // namespace eng
