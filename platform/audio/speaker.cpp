/*
 * Works out both filters' coefficients from the sample rate once, at construction, which leaves
 * only plain arithmetic for each sample.
 */
#include "platform/audio/speaker.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr double kLowCutHz = 25;
constexpr double kHighCutHz = 10000;

// A second-order Butterworth low-pass at `hz`.
Biquad lowPass(double hz, int rate) {
  const double k = std::tan(std::numbers::pi * hz / rate);
  const double norm = 1.0 / (1.0 + std::numbers::sqrt2 * k + k * k);
  return {k * k * norm, 2 * k * k * norm, k * k * norm, 2 * (k * k - 1) * norm, (1 - std::numbers::sqrt2 * k + k * k) * norm};
}

}  // namespace

// At 44100 Hz keep_ is about 0.9964, so an offset decays with a time constant near 6.4 ms.
SpeakerShape::SpeakerShape(int sampleRate)
    : keep_(std::exp(-2.0 * std::numbers::pi * kLowCutHz / sampleRate)), top_(lowPass(kHighCutHz, sampleRate)) {}

}  // namespace eng
