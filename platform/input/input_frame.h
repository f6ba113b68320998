#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

// Everything one frame took in from the player, exactly as the game used it: what a
// replay records and plays back. Values are quantised where they enter the engine
// (Input::advance, the renderer's pointer calls, Engine::runFrame), so the game never
// sees more than what is written down.
struct PointerEvent {
  enum class Kind : std::uint8_t { Down, Move, Up };
  Kind kind = Kind::Down;
  int id = 0;       // the mouse is -1, fingers 0 and up
  std::int32_t x = 0, y = 0;  // on the canvas in kPointerUnits per pixel, y up
  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

struct InputFrame {
  // The frame time in ticks of 1/kTicksPerSecond s (1/60 s is 32 of them).
  static constexpr int kTicksPerSecond = 1920;
  // Tilt and steering in steps of 1/kAxisSteps (−1..1).
  static constexpr int kAxisSteps = 1024;
  static constexpr int kPointerUnits = 4;

  enum Flag : std::uint8_t {
    kBack = 1,
    kFocusLost = 2,
    kPause = 4,
    kControllerLost = 8,
    kAcceptDown = 16,
    kAcceptUp = 32,
    kTiltRefused = 64,
    kSteerOverride = 128,  // steer stands for the whole "Horizontal" axis (a tool's override)
  };

  std::uint32_t ticks = 0;
  std::int16_t tilt = 0;   // Input::tiltX()
  std::int16_t steer = 0;  // the keys' and stick's part of "Horizontal", or all of it
  std::uint8_t flags = 0;
  std::vector<std::uint8_t> moves;  // Input::FocusMove values, in order
  std::vector<PointerEvent> pointers;  // before the frame, in the order they came

  friend bool operator==(const InputFrame&, const InputFrame&) = default;

  static std::int16_t axisSteps(float v) {
    if (!(v == v)) return 0;  // NaN
    const float c = v < -1 ? -1 : (v > 1 ? 1 : v);
    return static_cast<std::int16_t>(std::lround(c * kAxisSteps));
  }
  static float axisValue(std::int16_t steps) { return static_cast<float>(steps) / kAxisSteps; }
  static std::uint32_t ticksOf(double seconds) {
    if (!(seconds > 0)) return 0;
    const double t = seconds * kTicksPerSecond;
    return t >= 4e9 ? 4000000000u : static_cast<std::uint32_t>(std::llround(t));
  }
  static float seconds(std::uint32_t ticks) { return static_cast<float>(ticks / static_cast<double>(kTicksPerSecond)); }
  static std::int32_t pointerUnits(float canvas) {
    if (!(canvas == canvas)) return 0;
    const float c = canvas < -1e6f ? -1e6f : (canvas > 1e6f ? 1e6f : canvas);
    return static_cast<std::int32_t>(std::lround(c * kPointerUnits));
  }
  static float canvasOf(std::int32_t units) { return static_cast<float>(units) / kPointerUnits; }
};

}  // namespace eng
