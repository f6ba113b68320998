#pragma once
#include <memory>
#include <unordered_map>

#include "platform/audio/sound_device.h"

struct Mix_Chunk;

namespace eng {

// The sound card through SDL_mixer: one per process, since SDL_mixer's channels are global.
class MixerDevice final : public SoundDevice {
 public:
  // nullptr when no device can be opened (none at all, or another MixerDevice holds it).
  static std::unique_ptr<MixerDevice> open(int channels);
  ~MixerDevice() override;
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  int play(const ClipPtr& clip, float volume, bool loop) override;
  void halt(int channel) override;
  void haltAll() override;
  void setVolume(int channel, float volume) override;
  bool playing(int channel) const override;
  void suspend(bool on) override;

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
