#include "app/frame_loop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

#ifdef __EMSCRIPTEN__

namespace {

void browserFrame(void* arg) {
  static bool shown = false;
  auto* frame = static_cast<std::function<bool()>*>(arg);
  const bool more = (*frame)();
  if (!shown) {
    // The page keeps its loading cover up until there is something to see.
    shown = true;
    EM_ASM({
      if (Module["alturaFirstFrame"]) Module["alturaFirstFrame"]();
    });
  }
  if (more) return;
  emscripten_cancel_main_loop();
  delete frame;
}

}  // namespace

void runFrameLoop(std::function<bool()> frame) {
  // Frames at the page's refresh (requestAnimationFrame); the last argument unwinds this
  // stack so the browser gets control back between frames without an asyncify build.
  emscripten_set_main_loop_arg(browserFrame, new std::function<bool()>(std::move(frame)), 0, 1);
}

bool frameLoopPacedByDisplay() { return true; }

#else

void runFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool frameLoopPacedByDisplay() { return false; }

#endif

}  // namespace app
