#include "platform/sdl/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "platform/audio/wav.h"
#include "platform/core/log.h"

namespace eng {

namespace {

bool deviceTaken = false;

// Leaves SDL's audio subsystem initialised (one reference) only on success.
bool openOnCurrentDriver() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    debugLog(std::string("audio: no audio subsystem: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
  debugLog(std::string("audio: no device: ") + Mix_GetError());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(int channels) {
  if (deviceTaken) {
    debugLog("audio: the device is already open; recording only");
    return nullptr;
  }
  if (!openOnCurrentDriver()) {
    // A machine without a sound card still runs the game, silently, on the dummy driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!openOnCurrentDriver()) return nullptr;
  }
  Mix_AllocateChannels(channels);
  deviceTaken = true;
  return std::unique_ptr<MixerDevice>(new MixerDevice(channels));
}

MixerDevice::~MixerDevice() {
  Mix_HaltChannel(-1);
  for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceTaken = false;
}

void MixerDevice::suspend(bool on) {
  if (on == suspended_) return;
  suspended_ = on;
  if (on)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

Mix_Chunk* MixerDevice::chunkFor(const ClipPtr& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  const std::vector<std::uint8_t> wav = encodeWav(*clip);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    debugLog("audio: can't convert clip " + clip->name + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(clip.get(), Cached{clip, chunk});
  return chunk;
}

int MixerDevice::play(const ClipPtr& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return -1;
  // The channel is chosen here, not by SDL_mixer, so its volume is set before the first sample.
  for (int channel = 0; channel < channels_; ++channel) {
    if (Mix_Playing(channel)) continue;
    Mix_Volume(channel, mixerVolume(volume));
    const int played = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (played >= 0 && suspended_) Mix_Pause(played);
    return played;
  }
  debugLog("audio: no free channel for " + clip->name);
  return -1;
}

void MixerDevice::halt(int channel) { Mix_HaltChannel(channel); }

void MixerDevice::haltAll() { Mix_HaltChannel(-1); }

void MixerDevice::setVolume(int channel, float volume) { Mix_Volume(channel, mixerVolume(volume)); }

bool MixerDevice::playing(int channel) const { return Mix_Playing(channel) != 0; }

}  // namespace eng
