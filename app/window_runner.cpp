#include "app/window_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/frame_loop.h"
#include "app/quit_signals.h"
#include "game/art/app_icon.h"
#include "game/art/sounds.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"
#include "platform/input/input.h"
#include "platform/input/input_frame.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_input.h"

namespace app {

namespace {

// The processor time of the calling thread, in seconds; negative where it cannot be read.
// Beside a frame's wall time it tells the game's own work from waiting for a busy machine.
double threadSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
#endif
  return -1;
}

constexpr int kMousePointer = -1;
// A long stall (a drag of the window, the app sent to the background) counts as this much.
constexpr double kLongestFrame = 0.25;
constexpr int kWindowIcon = 64;  // px square; window managers scale it for their lists
// A minimised window shows nothing; its frames only keep the game's clock and rules going.
constexpr double kMinimisedFrame = 0.1;
// A frame whose own work takes longer than this is a visible stutter; --log names it.
constexpr double kSlowFrame = 0.008;
// A screen that has shown the same picture this many frames, with no input meanwhile, rests:
// it sleeps until input, work another thread hands it (eng::wakeFrames) or the next moment
// the game said something changes by itself (Engine::wakeWithin), at most kLongestRest,
// until a frame shows something new or has pictures to paint; then the display's pace is
// back. Its rules and clocks keep going, only fewer times a second, and the frame after a
// rest counts the whole rest.
constexpr std::uint64_t kStillBeforeResting = 20;
constexpr double kLongestRest = 4.0;

// The event a resting window's wait returns on when another thread has work for it.
Uint32 wakeEvent = 0;
void pushWake() {
  SDL_Event e{};
  e.type = wakeEvent;
  SDL_PushEvent(&e);
}

int fingerPointer(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }

// Hands mouse and touch to the interface; true when the player closed the window.
bool route(eng::Renderer& renderer, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      // What the window showed may be gone (uncovered, resized, restored): show it again.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        renderer.invalidate();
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

// Sleeps until `deadline` (performance-counter ticks), then moves it one frame on; a
// loop that fell more than a frame behind starts its schedule again from now.
void keepPace(Uint64& deadline, double frameSeconds) {
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 frame = static_cast<Uint64>(frameSeconds * ticks);
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now + frame < deadline || now > deadline + frame) {
    deadline = now + frame;
    return;
  }
  if (now < deadline) SDL_Delay(static_cast<Uint32>(static_cast<double>(deadline - now) * 1000 / ticks));
  deadline += frame;
}

// Waits up to `seconds` for input; the pace starts again from now.
void rest(Uint64& deadline, double seconds) {
  const Uint64 ticks = SDL_GetPerformanceFrequency();
  const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(ticks));
  if (SDL_NumJoysticks() == 0 && SDL_NumSensors() == 0) {
    // Nothing to poll: the wait sleeps until the window system has something for us.
    // Rounded up: a wait that ended a little before a deadline would only wait again.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
  } else {
    // Pads and sensors are only heard of when asked: once a display period or so.
    while (SDL_GetPerformanceCounter() < until) {
      SDL_Delay(16);
      SDL_PumpEvents();
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
    }
  }
  deadline = SDL_GetPerformanceCounter();
}

// Frame times on the replays' grid (InputFrame ticks) and steady at the display's
// period: a frame measured a little long or short of it counts as one period, the
// difference carried into the next frame, so no time is lost and a recorded run's still
// stretches cost next to nothing.
double steadyFrame(double measured, double period, double& carry) {
  const double tick = 1.0 / eng::InputFrame::kTicksPerSecond;
  const double want = measured + carry;
  double ticks = std::max(0.0, std::round(want / tick));
  const double periodTicks = std::round(period / tick);
  if (std::abs(ticks - periodTicks) <= 3) ticks = periodTicks;
  carry = std::clamp(want - ticks * tick, -period, period);
  return ticks * tick;
}

// The run's sound effects, each made the first time it is asked for: made beside the first
// screens instead, the first run's character (its shield's hum) and the first game over do
// not make theirs in the frame that shows them.
bool makeRunEffects() {
  game::art::sounds::makeRunEffects();
  return true;
}

}  // namespace

int runWindowed(eng::Engine& engine, long frames, const std::function<bool()>& beforeFrame, bool fast,
                eng::RendererSetting renderer) {
  if (!engine.renderer().openWindow("Altura", renderer)) {
    std::fprintf(stderr, "altura: no window could be opened (try --headless)\n");
    return 1;
  }
  if (wakeEvent == 0) wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent != static_cast<Uint32>(-1)) eng::frameWaker.store(pushWake, std::memory_order_release);
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  // Everything a frame uses is captured by value: in the browser this stack is gone by
  // the time frames run (see frame_loop.h).
  long ran = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 deadline = last;
  bool minimised = false;
  double rested = 0;  // how long the last frame slept on purpose
  double carry = 0;
  std::uint64_t calm = 0;  // frames since the last input
  // Where there are threads; the browser makes each when first asked for, as before.
  std::shared_ptr<eng::SideWork> effects;
  eng::Engine* game = &engine;
  runFrameLoop([=]() mutable {
    if (frames >= 0 && ran >= frames) return false;
    ++ran;
    bool quit = false;
    SDL_Event e;
    ++calm;
    while (SDL_PollEvent(&e)) {
      calm = 0;
      eng::handleSdlEvent(game->input(), e);
      quit = route(game->renderer(), e) || quit;
      if (e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED)) {
        minimised = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
        game->audio().suspend(minimised);
      }
    }
    if (quit || game->quitRequested() || quitSignalled()) return false;
    if (beforeFrame && !beforeFrame()) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double cpuBefore = eng::logEnabled() ? threadSeconds() : -1;
    const double dt = static_cast<double>(now - last) / ticks;
    last = now;
    const double period = 1.0 / std::max(game->renderer().refreshRate(), 1);
    game->runFrame(fast ? 1.0f / 60.0f
                        : static_cast<float>(steadyFrame(std::min(dt, rested + kLongestFrame), period, carry)));
    rested = 0;
    // The window's icon, the game's own, painted once the first frame is up so the first
    // frame does not wait for it.
    if (ran == 2) {
      // Phones tilt through the sensor subsystem, pads through the controller one (those
      // plugged in already arrive as added devices); a machine without either just steers
      // by keys. Looking for them takes milliseconds the first frame need not wait for.
      SDL_InitSubSystem(SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER);
      game->renderer().setWindowIcon(game::art::appIcon(kWindowIcon));
      if constexpr (eng::kThreadsAvailable) effects = std::make_shared<eng::SideWork>(makeRunEffects);
    }
    const double work = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
    if (work > kSlowFrame && eng::logEnabled()) {
      char line[200];
      char cpu[48] = "";
      if (const double after = threadSeconds(); cpuBefore >= 0 && after >= 0)
        std::snprintf(cpu, sizeof cpu, " (%.1f ms on the processor)", (after - cpuBefore) * 1000);
      std::snprintf(line, sizeof line, "slow frame: %.1f ms of work%s in %s (frame %ld)", work * 1000, cpu,
                    game->scenes().active().name.c_str(), ran);
      eng::debugLog(line);
    }
    if (game->quitRequested()) return false;  // not after a rest
    if (fast) return true;
    const std::uint64_t still = game->renderer().stillFrames();
    const double wakeIn = game->nextWake();
    // A run of a set number of frames shows them all at the display's pace; a wake due
    // within a frame is no rest.
    const bool resting =
        frames < 0 && still >= kStillBeforeResting && calm >= kStillBeforeResting && wakeIn > period;
    // Frames come at the display's pace and never faster, whether or not presenting waits
    // for it and whether or not the frame was shown at all.
    if (frameLoopPacedByDisplay()) return true;
    if (resting && !minimised) {
      const Uint64 before = SDL_GetPerformanceCounter();
      rest(deadline, std::min(kLongestRest, wakeIn));
      rested = static_cast<double>(SDL_GetPerformanceCounter() - before) / ticks;
    } else
      keepPace(deadline, minimised ? kMinimisedFrame : period);
    return true;
  });
  eng::frameWaker.store(nullptr, std::memory_order_release);
  engine.audio().suspend(false);
  engine.renderer().rememberWindowSize();
  return 0;
}

}  // namespace app
