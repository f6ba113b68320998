#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/sound_device.h"

namespace eng {

namespace {

float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

struct Audio::Locked {
  explicit Locked(SoundDevice* d) : device(d) {
    if (device) device->lock();
  }
  ~Locked() {
    if (device) device->unlock();
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  SoundDevice* device;
};

Audio::Audio() { voiceIn_.fill(-1); }

void Audio::attachDevice(std::unique_ptr<SoundDevice> device) {
  device_.reset();  // the old device stops pulling from the mixer first
  mixer_.stopAll();
  voiceIn_.fill(-1);
  recording_ = false;
  device_ = std::move(device);
  if (device_) {
    device_->suspend(suspended_);
    device_->start(mixer_);
  }
}

// The device goes first: its callback reads the mixer.
Audio::~Audio() { device_.reset(); }

int Audio::play(const ClipPtr& clip, float volume, bool loop) {
  if (!clip) return -1;
  const float v = clampVolume(volume);
  if (log_.size() >= kLogLength) log_.pop_front();
  log_.push_back({clip->name, v, loop});
  if (clip->samples.empty() || clip->sampleRate <= 0) return -1;

  int slot;
  {
    const Locked lock(device_.get());
    slot = mixer_.play(clip, v, loop);
  }
  if (slot < 0 || slot >= kVoices) return -1;
  voiceIn_[static_cast<std::size_t>(slot)] = nextVoice_;
  return nextVoice_++;
}

void Audio::stop(int voice) {
  const int slot = slotOf(voice);
  if (slot < 0) return;
  const Locked lock(device_.get());
  mixer_.stop(slot);
  voiceIn_[static_cast<std::size_t>(slot)] = -1;
}

void Audio::setVolume(int voice, float volume) {
  const int slot = slotOf(voice);
  if (slot < 0) return;
  const Locked lock(device_.get());
  mixer_.setVolume(slot, clampVolume(volume));
}

bool Audio::isPlaying(int voice) const {
  const int slot = slotOf(voice);
  if (slot < 0) return false;
  const Locked lock(device_.get());
  return mixer_.playing(slot);
}

void Audio::stopAll() {
  const Locked lock(device_.get());
  mixer_.stopAll();
  voiceIn_.fill(-1);
}

void Audio::suspend(bool on) {
  suspended_ = on;
  if (device_) device_->suspend(on);
}

void Audio::advance(float seconds) {
  if (device_ || !(seconds > 0)) return;
  owed_ += static_cast<double>(seconds) * mixer_.sampleRate();
  const auto frames = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  if (frames == 0) return;
  if (!recording_) {
    mixer_.skip(frames);
    return;
  }
  const std::size_t from = recorded_.size();
  recorded_.resize(from + frames);
  mixer_.render(recorded_.data() + from, frames, 1);
}

void Audio::recordMix(bool on) { recording_ = on && !device_; }

std::vector<float> Audio::takeRecording() { return std::exchange(recorded_, {}); }

int Audio::slotOf(int voice) const {
  if (voice < 0) return -1;
  for (int i = 0; i < kVoices; ++i)
    if (voiceIn_[static_cast<std::size_t>(i)] == voice) return i;
  return -1;
}

}  // namespace eng
