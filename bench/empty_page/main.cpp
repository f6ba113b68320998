// The yardstick the browser build's first frame is measured against (web/tools/first-frame.mjs):
// an SDL2 page built with the game's link flags, that makes its window and renderer, clears
// and shows a frame at the page's pace, and does nothing else.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;

void frame() {
  static bool first = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (first) {
    first = false;
    EM_ASM({ window.alturaFirstFrameAt = performance.now(); });
  }
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
