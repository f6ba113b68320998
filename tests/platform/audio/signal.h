#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace audiotest {

// Sign changes per second over samples [from, to); exact zeros neither start nor end a run.
inline double crossingsPerSecond(const std::vector<float>& s, int rate, std::size_t from = 0,
                                 std::size_t to = static_cast<std::size_t>(-1)) {
  to = std::min(to, s.size());
  int sign = 0;
  int changes = 0;
  for (std::size_t i = from; i < to; ++i) {
    const int now = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
    if (now == 0) continue;
    if (sign != 0 && now != sign) ++changes;
    sign = now;
  }
  return to > from ? changes * static_cast<double>(rate) / static_cast<double>(to - from) : 0.0;
}

inline float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1)) {
  to = std::min(to, s.size());
  float p = 0;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

inline bool allFinite(const std::vector<float>& s) {
  return std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); });
}

// Energy of the signal between loHz and hiHz: summed spectra of 4096-sample stretches, each
// under a Hann window.
inline double bandEnergy(const std::vector<float>& s, int rate, double loHz, double hiHz) {
  constexpr std::size_t kN = 4096;
  const double pi = std::numbers::pi;
  double energy = 0;
  std::vector<std::complex<double>> a(kN);
  for (std::size_t from = 0; from + kN <= s.size(); from += kN) {
    for (std::size_t i = 0; i < kN; ++i) a[i] = s[from + i] * (0.5 - 0.5 * std::cos(2 * pi * double(i) / kN));
    for (std::size_t i = 1, j = 0; i < kN; ++i) {  // an in-place radix-2 transform
      std::size_t bit = kN >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= kN; len <<= 1) {
      const std::complex<double> turn = std::polar(1.0, -2 * pi / double(len));
      for (std::size_t i = 0; i < kN; i += len) {
        std::complex<double> w = 1;
        for (std::size_t j = 0; j < len / 2; ++j, w *= turn) {
          const std::complex<double> u = a[i + j], v = a[i + j + len / 2] * w;
          a[i + j] = u + v;
          a[i + j + len / 2] = u - v;
        }
      }
    }
    for (std::size_t k = 0; k < kN / 2; ++k) {
      const double hz = double(k) * rate / kN;
      if (hz >= loHz && hz < hiHz) energy += std::norm(a[k]);
    }
  }
  return energy;
}

// Samples at (or past) full scale: what a 16-bit output would have clipped.
inline std::size_t clippedSamples(const std::vector<float>& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](float v) { return std::abs(v) >= 32767.0f / 32768; }));
}

}  // namespace audiotest
