#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/sound_device.h"

namespace eng {

// The sound card: SDL's audio device, whose callback renders the game's Mixer. One per
// process, since SDL's audio subsystem is shared.
class MixerDevice final : public SoundDevice {
 public:
  // nullptr when no device can be opened (none at all, or another MixerDevice holds it).
  // Silent until started.
  static std::unique_ptr<MixerDevice> open();
  ~MixerDevice() override;
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  void start(Mixer& mixer) override;
  void lock() override;
  void unlock() override;
  void suspend(bool on) override;
  double longestCallbackMs() const override { return longestCallback_.load(std::memory_order_relaxed); }

 private:
  MixerDevice(std::uint32_t id, int channels) : id_(id), channels_(channels) {}
  static void fill(void* self, std::uint8_t* stream, int bytes);
  void letGo();
  void takeBack();

  std::uint32_t id_;
  int channels_;
  Mixer* mixer_ = nullptr;
  bool started_ = false;
  bool suspended_ = false;
  std::atomic<double> longestCallback_{0};
};

}  // namespace eng
