// The yardstick the game's window is measured against (scripts/measure-desktop): an
// SDL2 window of the game's size, doing nothing else, on the renderer the game chose.
//   --renderer software   SDL's software renderer on a window framebuffer that is not
//                         GL-backed (as the game draws where the only GL is a rasteriser)
//   --renderer gl         SDL's accelerated renderer with vsync (the default)
//   --still               drawn once, then only again when uncovered (a still screen);
//                         otherwise cleared and shown 60 times a second
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  bool software = false, still = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--still") == 0) {
      still = true;
    } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
      software = std::strcmp(argv[++i], "software") == 0;
    } else {
      std::fprintf(stderr, "usage: %s [--renderer software|gl] [--still]\n", argv[0]);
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
