#include "app/window_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/frame_loop.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"

namespace app {

namespace {

constexpr int kMousePointer = -1;
// A long stall (a drag of the window, the app sent to the background) counts as this much.
constexpr double kLongestFrame = 0.25;
// The software fallback ignores vsync; this keeps it from spinning a core.
constexpr double kShortestFrame = 1.0 / 144;

int fingerPointer(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }

// Hands mouse and touch to the interface; true when the player closed the window.
bool route(eng::Renderer& renderer, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_RENDER_DEVICE_RESET:
      renderer.releaseTextures();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches reach the interface as fingers; their mouse twins would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        const eng::Vec2 p = renderer.windowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        if (e.type == SDL_MOUSEBUTTONDOWN)
          renderer.pointerDown(kMousePointer, p);
        else
          renderer.pointerUp(kMousePointer, p);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      renderer.pointerMove(kMousePointer,
                           renderer.windowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const eng::Vec2 win = renderer.windowSize();
      const eng::Vec2 p = renderer.windowToCanvas({e.tfinger.x * win.x, e.tfinger.y * win.y});
      const int id = fingerPointer(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        renderer.pointerDown(id, p);
      else if (e.type == SDL_FINGERUP)
        renderer.pointerUp(id, p);
      else
        renderer.pointerMove(id, p);
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace

int runWindowed(eng::Engine& engine, long frames, const std::function<bool()>& beforeFrame, bool fast) {
  if (!engine.renderer().openWindow("Altura")) {
    std::fprintf(stderr, "altura: no window could be opened (try --headless)\n");
    return 1;
  }
  // Phones tilt through the sensor subsystem, pads through the controller one; a machine
  // without either just steers by keys.
  SDL_InitSubSystem(SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER);
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  // Everything a frame uses is captured by value: in the browser this stack is gone by
  // the time frames run (see frame_loop.h).
  long ran = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  eng::Engine* game = &engine;
  runFrameLoop([=]() mutable {
    if (frames >= 0 && ran >= frames) return false;
    ++ran;
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      game->input().handleEvent(e);
      quit = route(game->renderer(), e) || quit;
    }
    if (quit || game->quitRequested()) return false;
    if (beforeFrame && !beforeFrame()) return false;
    if (fast) {
      game->runFrame(1.0f / 60.0f);
      return true;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / ticks;
    if (dt < kShortestFrame && !frameLoopPacedByDisplay()) {
      SDL_Delay(static_cast<Uint32>((kShortestFrame - dt) * 1000));
      now = SDL_GetPerformanceCounter();
      dt = static_cast<double>(now - last) / ticks;
    }
    last = now;
    game->runFrame(static_cast<float>(std::min(dt, kLongestFrame)));
    return true;
  });
  return 0;
}

}  // namespace app
