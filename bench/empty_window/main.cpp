// The yardstick the game's window is measured against (scripts/measure-desktop): an
// SDL2 window of the game's size with SDL's default renderer, cleared and shown every
// frame at the display's pace, doing nothing else.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) return 1;
  const Uint64 ticks = SDL_GetPerformanceFrequency();
  bool first = true;
  for (bool quit = false; !quit;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    if (first) {
      std::fprintf(stderr, "first frame shown\n");
      first = false;
    }
    // Not faster than 60 a second where presenting does not wait.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(ticks);
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  SDL_Quit();
  return 0;
}
