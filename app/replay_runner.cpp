#include "app/replay_runner.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/quit_signals.h"
#include "game/replay/playback.h"
#include "game/replay/replay_file.h"
#include "game/replay/verify.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_backends.h"

namespace app {
namespace {

// At most one byte past the cap is read, so a huge file is refused as such, not loaded.
bool readCapped(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  out.resize(game::replay::kMaxFileBytes + 1);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  out.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

int showInWindow(const std::string& path, const game::replay::ReplayFile& file, const Options& options) {
  auto frames = game::replay::framesOf(file);
  if (!frames) {
    std::fprintf(stderr, "altura: --replay %s: the replay is damaged (its frames do not read)\n", path.c_str());
    return 2;
  }
  game::replay::Playback play(file.start, std::move(*frames), &eng::sdlBackends());
  const auto open = [&] {
    return play.engine().renderer().openWindow("Altura replay", options.renderer.value_or(eng::RendererSetting::Auto));
  };
  if (!open()) {
    std::fprintf(stderr, "altura: no window could be opened (try --headless)\n");
    return 1;
  }
  bool paused = false;
  int speed = 1;
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 0;  // recorded time not shown yet
  for (;;) {
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) quit = true;
      if (e.type == SDL_WINDOWEVENT) play.engine().renderer().invalidate();
      if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: quit = true; break;
        case SDL_SCANCODE_P: case SDL_SCANCODE_SPACE: paused = !paused; break;
        case SDL_SCANCODE_1: speed = 1; break;
        case SDL_SCANCODE_2: speed = 2; break;
        case SDL_SCANCODE_4: speed = 4; break;
        case SDL_SCANCODE_R:
          play.restart();
          if (!open()) return 1;
          owed = 0;
          break;
        default: break;
      }
    }
    if (quit || quitSignalled()) return 0;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    bool stepped = false;
    if (!paused && !play.done()) {
      // The recorded frames at their recorded times, `speed` times as fast.
      owed = std::min(owed + dt * speed, 0.5);
      while (owed > 0 && !play.done()) {
        play.step();
        stepped = true;
        owed -= 1.0 / 60.0;  // the recorded frame's own time is what ran; the pace follows the clock
      }
    }
    if (!stepped) play.engine().renderer().renderFrame(1);
    SDL_Delay(stepped ? 1 : 15);
  }
}

}  // namespace

int runReplay(const Options& options) {
  const std::string& path = options.replay;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!readCapped(path, bytes, error)) {
    std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  if (!options.headless) {
    const game::replay::Parsed parsed = game::replay::decode(bytes);
    if (!parsed.file) {
      std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), parsed.error.c_str());
      return 2;
    }
    return showInWindow(path, *parsed.file, options);
  }
  const game::replay::Verdict v = game::replay::verify(bytes);
  if (!v.played) {
    std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), v.error.c_str());
    return 2;
  }
  std::printf("height %d coins %d hash %016llx\n", v.height, v.coins, static_cast<unsigned long long>(v.stateHash));
  if (!v.ok) {
    std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), v.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
