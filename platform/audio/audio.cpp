#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_device.h"

namespace eng {

namespace {

float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Audio::Audio() = default;

void Audio::attachDevice(std::unique_ptr<SoundDevice> device) {
  if (device_) device_->haltAll();
  slots_.fill({});
  device_ = std::move(device);
}

Audio::~Audio() = default;

int Audio::play(const ClipPtr& clip, float volume, bool loop) {
  if (!clip) return -1;
  const float v = clampVolume(volume);
  if (log_.size() >= kLogLength) log_.pop_front();
  log_.push_back({clip->name, v, loop});
  if (clip->samples.empty() || clip->sampleRate <= 0) return -1;

  const int slot = device_ ? device_->play(clip, v, loop) : freeSlot();
  if (slot < 0 || slot >= kVoices) return -1;
  slots_[slot] = {nextVoice_, clip->seconds(), loop};
  return nextVoice_++;
}

void Audio::stop(int voice) {
  Slot* s = slotOf(voice);
  if (!s) return;
  if (device_) device_->halt(static_cast<int>(s - slots_.data()));
  *s = {};
}

void Audio::setVolume(int voice, float volume) {
  const Slot* s = slotOf(voice);
  if (s && device_) device_->setVolume(static_cast<int>(s - slots_.data()), clampVolume(volume));
}

bool Audio::isPlaying(int voice) const {
  const Slot* s = slotOf(voice);
  if (!s) return false;
  if (device_) return device_->playing(static_cast<int>(s - slots_.data()));
  return s->loop || s->remaining > 0;
}

void Audio::stopAll() {
  if (device_) device_->haltAll();
  slots_.fill({});
}

void Audio::suspend(bool on) {
  suspended_ = on;
  if (device_) device_->suspend(on);
}

void Audio::advance(float seconds) {
  if (device_ || !(seconds > 0)) return;
  for (Slot& s : slots_) {
    if (s.voice < 0 || s.loop) continue;
    s.remaining -= seconds;
    if (s.remaining <= 0) s = {};
  }
}

Audio::Slot* Audio::slotOf(int voice) {
  return const_cast<Slot*>(static_cast<const Audio*>(this)->slotOf(voice));
}

const Audio::Slot* Audio::slotOf(int voice) const {
  if (voice < 0) return nullptr;
  for (const Slot& s : slots_)
    if (s.voice == voice) return &s;
  return nullptr;
}

int Audio::freeSlot() const {
  for (int i = 0; i < kVoices; ++i)
    if (slots_[i].voice < 0) return i;
  return -1;
}

}  // namespace eng
