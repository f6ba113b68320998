#pragma once
#include <string>

#include "platform/core/engine.h"

namespace game {

// A short message over the screen, gone after a few seconds (taps go through it): how a
// control answers when what it asks for cannot happen now. A second message replaces the
// first.
inline constexpr const char* kAvisoBreve = "AvisoBreve";
inline constexpr float kAvisoBreveSeconds = 3.0f;
void avisoBreve(eng::Engine& e, const std::string& words);

}  // namespace game
