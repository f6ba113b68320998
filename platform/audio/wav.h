#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/clip.h"

namespace eng {

// The clip as a 16-bit mono PCM WAV file in memory: a form SDL_mixer loads and
// converts to whatever the device wants.
std::vector<std::uint8_t> encodeWav(const Clip& clip);

}  // namespace eng
