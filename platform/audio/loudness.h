#pragma once
#include <vector>

namespace eng {

// Loudness as the ear judges it, in LUFS (loudness units relative to full scale), the
// broadcast measure: the signal weighted towards the frequencies the ear favours, its power
// over 400 ms blocks, the silent and much quieter blocks left out. Two sounds of equal
// loudness sound equally loud; 1 LU is 1 dB. Mono, as the mixer makes it.
float integratedLoudness(const std::vector<float>& samples, int sampleRate);

// Short-term loudness (3 s windows, a second apart): the loudest and the quietest stretch.
struct LoudnessRange {
  float quietest, loudest;
};
LoudnessRange shortTermRange(const std::vector<float>& samples, int sampleRate);

}  // namespace eng
