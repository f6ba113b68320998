#pragma once

namespace eng {

class Mixer;

// The sound card, as the engine's Audio plays through it: it pulls its sound from the
// game's Mixer. The implementation is SDL's (platform/sdl/mixer_device.h); without one the
// game is silent and only keeps time.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Starts pulling from `mixer`, which outlives the device.
  virtual void start(Mixer& mixer) = 0;
  // Held while the game changes the mixer, so the device never hears half a change.
  virtual void lock() = 0;
  virtual void unlock() = 0;
  // Silent and holding every sound where it is until resumed.
  virtual void suspend(bool on) = 0;
  // The longest the card's callback has taken to render the mixer so far, in milliseconds.
  virtual double longestCallbackMs() const { return 0; }
};

}  // namespace eng
