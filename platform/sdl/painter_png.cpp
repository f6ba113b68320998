/*
 * Writes 32-bit ARGB pixels to PNG files through SDL_image. savePng wraps the painter's pixels in
 * a temporary SDL surface and hands it to writeSurfacePng, which also takes surfaces from
 * elsewhere. Outside Emscripten the writer is a function pointer looked up at run time and shared
 * by the whole process; under Emscripten it is called directly.
 */
#include "platform/sdl/painter_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define ALTURA_IMAGE_LOADED_ON_USE 1
#endif

namespace eng {

namespace {

#ifdef ALTURA_IMAGE_LOADED_ON_USE
using SavePng = int (*)(SDL_Surface*, const char*);

// SDL_image's IMG_SavePNG, from the library loaded once for the whole process (it stays).
SavePng imageLibrarySavePng() {
  static SavePng save = nullptr;
  static std::once_flag once;
  // Concurrent first calls wait here for one lookup. A failed load is remembered too: save stays
  // null and later calls don't try again.
  std::call_once(once, [] {
    void* library = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library) save = reinterpret_cast<SavePng>(dlsym(library, "IMG_SavePNG"));
  });
  return save;
}
#endif

}  // namespace

bool writeSurfacePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
#ifdef ALTURA_IMAGE_LOADED_ON_USE
  const SavePng save = imageLibrarySavePng();
  if (!save) {
    SDL_SetError("the image library (libSDL2_image-2.0.so.0) could not be loaded");
    return false;
  }
  return save(surface, path.c_str()) == 0;
#else
  return IMG_SavePNG(surface, path.c_str()) == 0;
#endif
}

bool savePng(const Painter& painter, const std::string& path) {
  if (painter.width() <= 0 || painter.height() <= 0) return false;
  // SDL only reads through this pointer while saving; its API just lacks const.
  void* data = const_cast<std::uint32_t*>(painter.pixels().data());
  // The surface borrows the painter's tightly packed rows (width * 4 bytes each), so freeing it
  // leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      data, painter.width(), painter.height(), 32, painter.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  const bool ok = writeSurfacePng(surface, path);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace eng
