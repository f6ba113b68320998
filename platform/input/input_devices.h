#pragma once
#include <optional>
#include <string>

namespace eng {

// The machine's side of Input: the motion sensor and pads it reads tilt from, and the
// screen saver it keeps off during a run. SDL's implementation is in platform/sdl/
// sdl_input.h; without one nothing tilts but the keys and the overrides.
class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // At the start of every frame, before its input is read.
  virtual void beforeFrame() {}
  // The freshest reading of a tilting device (sensor, pad), in g, −1..1, positive with
  // the right edge down.
  virtual std::optional<float> tilt() const { return std::nullopt; }
  // True when the player refused the motion sensor (a browser asks).
  virtual bool tiltRefused() const { return false; }
  // The game wants typed text (a name) or no longer does: the system's text input, or a
  // phone's keyboard, is asked for or let go.
  virtual void textEntry(bool on) { (void)on; }
  // kNeverSleep keeps the screen on; anything else leaves it to the system.
  virtual void applyScreenSleep(int timeout) { (void)timeout; }
  // The name of the key at a scancode, empty when unknown.
  virtual std::string keyName(int scancode) const {
    (void)scancode;
    return {};
  }
  // A short buzz (the browser on a phone); false where there is nothing to buzz.
  virtual bool canVibrate() const { return false; }
  virtual void vibrate(int milliseconds) { (void)milliseconds; }
};

}  // namespace eng
