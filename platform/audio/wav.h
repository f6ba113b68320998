#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/clip.h"

namespace eng {

// The clip as a 16-bit mono PCM WAV file in memory: how a recorded mix is written out to be
// listened to (the mix tests write one where ALTURA_MIX_WAV names a folder).
std::vector<std::uint8_t> encodeWav(const Clip& clip);

}  // namespace eng
