#pragma once
#include "platform/audio/clip.h"

namespace eng {

// The sound card, as the engine's Audio plays through it: channels numbered from 0.
// The implementation is SDL_mixer's (platform/sdl/mixer_device.h); without one the game
// is silent and only keeps time.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // The channel it plays on, or -1 when none is free or the clip can't be converted.
  virtual int play(const ClipPtr& clip, float volume, bool loop) = 0;
  virtual void halt(int channel) = 0;
  virtual void haltAll() = 0;
  virtual void setVolume(int channel, float volume) = 0;
  virtual bool playing(int channel) const = 0;
  // Holds every sound where it is (and any started meanwhile) until resumed.
  virtual void suspend(bool on) = 0;
};

}  // namespace eng
