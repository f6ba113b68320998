// The yardstick the game's window is measured against (scripts/measure-desktop): an
// SDL2 window of the game's size, doing nothing else, on the renderer the game chose.
//   --renderer software   SDL's software renderer on a window framebuffer that is not
//                         GL-backed (as the game draws where the only GL is a rasteriser)
//   --renderer gl         SDL's accelerated renderer with vsync (the default)
//   --still               drawn once, then only again when uncovered (a still screen);
//                         otherwise cleared and shown 60 times a second
//   --sound               also opens the sound device as the game does (44.1 kHz float
//                         stereo, 1024 frames a callback) and plays a prepared looping
//                         buffer through it: the least a window that plays music costs
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Two seconds of a quiet chord, interleaved stereo, made before the device opens; the
// callback only copies it out, going round.
struct Loop {
  std::vector<float> samples;
  std::size_t at = 0;
};

void fill(void* self, Uint8* stream, int bytes) {
  auto* loop = static_cast<Loop*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  std::size_t want = static_cast<std::size_t>(bytes) / sizeof(float);
  while (want > 0) {
    const std::size_t n = std::min(want, loop->samples.size() - loop->at);
    std::memcpy(out, loop->samples.data() + loop->at, n * sizeof(float));
    out += n;
    want -= n;
    loop->at = (loop->at + n) % loop->samples.size();
  }
}

bool openSound(Loop& loop) {
  constexpr int kRate = 44100;
  loop.samples.resize(2 * 2 * kRate);
  for (std::size_t i = 0; i < loop.samples.size() / 2; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float v = static_cast<float>(0.1 * (std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 330 * t)));
    loop.samples[2 * i] = loop.samples[2 * i + 1] = v;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, got{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = &loop;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (id == 0) return false;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool software = false, still = false, sound = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--still") == 0) {
      still = true;
    } else if (std::strcmp(argv[i], "--sound") == 0) {
      sound = true;
    } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
      software = std::strcmp(argv[++i], "software") == 0;
    } else {
      std::fprintf(stderr, "usage: %s [--renderer software|gl] [--still] [--sound]\n", argv[0]);
      return 2;
    }
  }
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = nullptr;
  if (w)
    r = SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) return 1;
  Loop loop;
  if (sound && !openSound(loop)) {
    std::fprintf(stderr, "no sound device: %s\n", SDL_GetError());
    return 1;
  }
  const Uint64 ticks = SDL_GetPerformanceFrequency();
  bool first = true, due = true;
  for (bool quit = false; !quit;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event e;
    if (still && !due && SDL_WaitEventTimeout(&e, 1000)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) due = true;
    }
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) due = true;
    }
    if (!still || due) {
      SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
      due = false;
    }
    if (first) {
      std::fprintf(stderr, "first frame shown\n");
      first = false;
    }
    if (still) continue;
    // Not faster than 60 a second where presenting does not wait.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(ticks);
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  SDL_Quit();
  return 0;
}
