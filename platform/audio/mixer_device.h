#pragma once
#include <memory>
#include <unordered_map>

#include "platform/audio/clip.h"

struct Mix_Chunk;

namespace eng {

// The sound card through SDL_mixer: one per process, since SDL_mixer's channels are global.
class MixerDevice {
 public:
  // nullptr when no device can be opened (none at all, or another MixerDevice holds it).
  static std::unique_ptr<MixerDevice> open(int channels);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // The channel it plays on, or -1 when none is free or the clip can't be converted.
  int play(const ClipPtr& clip, float volume, bool loop);
  void halt(int channel);
  void haltAll();
  void setVolume(int channel, float volume);
  bool playing(int channel) const;
  // Holds every sound where it is (and any started meanwhile) until resumed.
  void suspend(bool on);

 private:
  explicit MixerDevice(int channels) : channels_(channels) {}
  Mix_Chunk* chunkFor(const ClipPtr& clip);

  struct Cached {
    ClipPtr clip;  // held so its address can't be reused by another clip while cached
    Mix_Chunk* chunk;
  };
  std::unordered_map<const Clip*, Cached> chunks_;
  int channels_;
  bool suspended_ = false;
};

}  // namespace eng
