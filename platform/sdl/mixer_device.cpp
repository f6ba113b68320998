#include "platform/sdl/mixer_device.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace eng {

namespace {

bool deviceTaken = false;

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// On a machine without a sound card ALSA writes a dozen lines of its own to stderr while
// SDL looks for a device. The game says so once, itself; ALSA is asked to keep quiet.
// SDL loads ALSA at run time, and so does this: the same library, so the same handler.
void quietAlsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return true;  // no ALSA, nothing to quieten; kept open otherwise
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsa);
    return true;
  }();
  (void)done;
#endif
}

SDL_AudioDeviceID openDevice(void (*fill)(void*, Uint8*, int), void* self, SDL_AudioSpec& got) {
  SDL_AudioSpec want{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = self;
  // Frequency and format stay ours (SDL converts); a mono or surround card keeps its channels.
  return SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
}

// Leaves SDL's audio subsystem initialised (one reference) only on success.
SDL_AudioDeviceID openOnCurrentDriver(void (*fill)(void*, Uint8*, int), void* self, SDL_AudioSpec& got) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    debugLog(std::string("audio: no audio subsystem: ") + SDL_GetError());
    return 0;
  }
  const SDL_AudioDeviceID id = openDevice(fill, self, got);
  if (id != 0) return id;
  debugLog(std::string("audio: no device: ") + SDL_GetError());
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return 0;
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open() {
  if (deviceTaken) {
    debugLog("audio: the device is already open; recording only");
    return nullptr;
  }
  quietAlsa();
  // The callback finds its device through this; it is filled in before the device starts.
  auto device = std::unique_ptr<MixerDevice>(new MixerDevice(0, 2));
  SDL_AudioSpec got{};
  SDL_AudioDeviceID id = openOnCurrentDriver(&MixerDevice::fill, device.get(), got);
  if (id == 0) {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (!driver || std::string(driver) != "dummy")
      std::fprintf(stderr, "altura: no sound device, the game plays on silently\n");
    // A machine without a sound card still runs the game, silently, on the dummy driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    id = openOnCurrentDriver(&MixerDevice::fill, device.get(), got);
    if (id == 0) return nullptr;
  }
  device->id_ = id;
  device->channels_ = got.channels > 0 ? got.channels : 2;
  deviceTaken = true;
  return device;
}

void MixerDevice::start(Mixer& mixer) {
  lock();
  mixer_ = &mixer;
  unlock();
  started_ = true;
  if (suspended_)
    letGo();
  else
    SDL_PauseAudioDevice(id_, 0);
}

// Paused, SDL's audio thread still wakes for every buffer (43 times a second) to play
// silence. Where the program may open its device again by itself (not in a browser page,
// which wants a tap for that), a suspended device is closed instead, and opened again on
// resume.
void MixerDevice::letGo() {
#ifdef __EMSCRIPTEN__
  SDL_PauseAudioDevice(id_, 1);
#else
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  id_ = 0;
#endif
}

void MixerDevice::takeBack() {
#ifndef __EMSCRIPTEN__
  if (id_ == 0) {
    SDL_AudioSpec got{};
    id_ = openDevice(&MixerDevice::fill, this, got);
    if (id_ == 0) {
      debugLog(std::string("audio: the device did not open again: ") + SDL_GetError());
      return;
    }
    channels_ = got.channels > 0 ? got.channels : 2;
  }
#endif
  SDL_PauseAudioDevice(id_, 0);
}

MixerDevice::~MixerDevice() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceTaken = false;
}

void MixerDevice::fill(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<MixerDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const auto frames = static_cast<std::size_t>(bytes) / sizeof(float) / static_cast<std::size_t>(device->channels_);
  if (!device->mixer_) {
    SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  const auto began = std::chrono::steady_clock::now();
  device->mixer_->render(out, frames, device->channels_);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (ms > device->longestCallback_.load(std::memory_order_relaxed)) device->longestCallback_.store(ms, std::memory_order_relaxed);
}

void MixerDevice::lock() { SDL_LockAudioDevice(id_); }

void MixerDevice::unlock() { SDL_UnlockAudioDevice(id_); }

void MixerDevice::suspend(bool on) {
  if (on == suspended_) return;
  suspended_ = on;
  if (!started_) return;
  if (on)
    letGo();
  else
    takeBack();
}

}  // namespace eng
