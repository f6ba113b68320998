#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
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

}  // namespace audiotest
