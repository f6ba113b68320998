#pragma once
#include <string>

#include "platform/render/painter.h"

struct SDL_Surface;

namespace eng {

// Writes the canvas to a PNG so that artists can look at a look without running
// the game. False when the file could not be written.
bool savePng(const Painter& painter, const std::string& path);

// Writes an SDL surface to a PNG (SDL_image's writer). On the desktop the image library
// is loaded at the first call, not with the game: only screenshots and contact sheets
// need it, and it brings its decoders' libraries along. False, with SDL's error set,
// when the file could not be written or the library is missing.
bool writeSurfacePng(SDL_Surface* surface, const std::string& path);

}  // namespace eng
