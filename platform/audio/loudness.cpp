/*
 * Measures how loud a mono signal sounds: each sample is weighted and squared, the squares are
 * averaged over overlapping windows, and mean power becomes LUFS only at the end. Both public
 * functions share that path and keep nothing between calls, the filters starting from rest each
 * time. A result of -200 means nothing could be measured.
 */
#include "platform/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/audio/biquad.h"

namespace eng {

namespace {

// The weighting: a shelf lifting the top by 4 dB (the head's effect), then a high-pass
// that discounts the lowest bass, designed for the given rate.
std::vector<double> weightedSquares(const std::vector<float>& s, int rate) {
  const double pi = std::numbers::pi;
  double k = std::tan(pi * 1681.974450955533 / rate);
  const double q1 = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q1 + k * k;
  Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
               2.0 * (k * k - 1.0) / a0, (1.0 - k / q1 + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / rate);
  const double q2 = 0.5003270373238773;
  a0 = 1.0 + k / q2 + k * k;
  // The numerator sums to zero (1 - 2 + 1), so a constant offset in the samples dies away instead
  // of counting as power.
  Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
  std::vector<double> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double y = highPass(shelf(s[i]));
    out[i] = y * y;
  }
  return out;
}

// Mean power of each `window`-sample block, one every `hop` samples.
std::vector<double> blockPowers(const std::vector<double>& squares, std::size_t window, std::size_t hop) {
  std::vector<double> powers;
  if (squares.size() < window || window == 0) return powers;
  // With running totals a block costs one subtraction however much the windows overlap. Samples at
  // the end that fill no whole window are left out.
  std::vector<double> prefix(squares.size() + 1, 0.0);
  for (std::size_t i = 0; i < squares.size(); ++i) prefix[i + 1] = prefix[i] + squares[i];
  for (std::size_t from = 0; from + window <= squares.size(); from += hop)
    powers.push_back((prefix[from + window] - prefix[from]) / static_cast<double>(window));
  return powers;
}

// The floor keeps the logarithm finite: pure silence reads about -300.7.
double lufs(double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-30)); }

}  // namespace

float integratedLoudness(const std::vector<float>& samples, int sampleRate) {
  if (sampleRate <= 0) return -200.0f;
  const auto window = static_cast<std::size_t>(0.4 * sampleRate);
  const std::vector<double> powers = blockPowers(weightedSquares(samples, sampleRate), window, window / 4);
  // Blocks quieter than -70 LUFS are silence; then those more than 10 LU under the rest.
  const auto meanAbove = [&](double gate) {
    double sum = 0;
    std::size_t n = 0;
    for (double p : powers)
      if (lufs(p) > gate) sum += p, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double ungated = meanAbove(-70.0);
  if (ungated <= 0) return -200.0f;
  // With half the blocks at -20 and half at -40, the mean power is about -23, the gate falls at
  // -33 and the result is -20.
  return static_cast<float>(lufs(meanAbove(lufs(ungated) - 10.0)));
}

LoudnessRange shortTermRange(const std::vector<float>& samples, int sampleRate) {
  if (sampleRate <= 0) return {-200.0f, -200.0f};
  const std::vector<double> powers =
      blockPowers(weightedSquares(samples, sampleRate), static_cast<std::size_t>(3 * sampleRate),
                  static_cast<std::size_t>(sampleRate));
  // Shorter than one 3 s window. Silent windows are not gated out here, so they do set the
  // quietest value.
  if (powers.empty()) return {-200.0f, -200.0f};
  const auto [lo, hi] = std::minmax_element(powers.begin(), powers.end());
  return {static_cast<float>(lufs(*lo)), static_cast<float>(lufs(*hi))};
}

}  // namespace eng
