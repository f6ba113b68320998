/*
 * Keeps at most one voice of the engine's Audio in voice_, with -1 for none, and starts or stops
 * it as the object is created, shown, hidden or destroyed.
 */
#include "platform/audio/sound_source.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

namespace eng {

void SoundSource::play() {
  stop();
  voice_ = engine().audio().play(clip, volume, loop);
}

void SoundSource::stop() {
  if (voice_ < 0) return;
  engine().audio().stop(voice_);
  voice_ = -1;
}

bool SoundSource::isPlaying() const { return voice_ >= 0 && engine().audio().isPlaying(voice_); }

void SoundSource::setVolume(float v) {
  volume = v;
  // volume is kept even with no voice, so the next play() starts with it.
  if (voice_ >= 0) engine().audio().setVolume(voice_, v);
}

void SoundSource::onCreate() {
  if (playOnStart) play();
}

void SoundSource::onActiveInHierarchyChanged(bool active) {
  if (!active)
    stop();
  else if (playOnStart && created())  // a first showing plays from onCreate, which follows
    play();
}

void SoundSource::onDestroy() { stop(); }

}  // namespace eng
