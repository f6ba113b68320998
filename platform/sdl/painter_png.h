#pragma once
#include <string>

#include "platform/render/painter.h"

namespace eng {

// Writes the canvas to a PNG so that artists can look at a look without running
// the game. False when the file could not be written.
bool savePng(const Painter& painter, const std::string& path);

}  // namespace eng
