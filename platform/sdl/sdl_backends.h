#pragma once
#include "platform/core/backends.h"

namespace eng {

// SDL's window and drawing, SDL's sound card (under our mixer), SDL's input devices and its URL
// opener: what the game binary, its tools and the tests give the engine.
const Backends& sdlBackends();

}  // namespace eng
