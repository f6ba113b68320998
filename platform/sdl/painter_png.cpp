#include "platform/sdl/painter_png.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

bool savePng(const Painter& painter, const std::string& path) {
  if (painter.width() <= 0 || painter.height() <= 0) return false;
  // SDL only reads through this pointer while saving; its API just lacks const.
  void* data = const_cast<std::uint32_t*>(painter.pixels().data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      data, painter.width(), painter.height(), 32, painter.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace eng
