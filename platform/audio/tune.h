#pragma once
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/sequence.h"

namespace eng {

// A looping tune: tracks played together as music() plays them, shaped like a small speaker
// (platform/audio/speaker.h), as if it had already been going round, so its end runs straight
// into its start, and brought to its level by a fixed gain. Nothing scales it down afterwards
// (its end is not made when its start plays): a tune is written to stay under the ceiling.
struct Tune {
  std::string name;
  float bpm = 120;
  std::vector<Track> tracks;
  float gain = 1;
};

// The tune as a clip that makes its samples while it plays (a few thousand at a time, a
// little ahead of the player), never the whole tune at once. It starts at once: the notes'
// places are worked out here, nothing is synthesised.
ClipPtr streamedTune(Tune tune, int sampleRate = 44100);

// The same tune made whole, every note into one buffer and then shaped, the filters settled by
// a first pass over the whole: what a streamed tune must sound like, for tests and benchmarks.
std::vector<float> wholeTune(const Tune& tune, int sampleRate = 44100);

}  // namespace eng
