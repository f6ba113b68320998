#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

namespace eng {

Random::Random() {
  std::random_device rd;
  seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

void Random::seed(std::uint64_t s) { gen_.seed(s); }

int Random::range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(gen_);
}

float Random::range(float a, float b) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  // A closed interval: draw 24-bit steps over [0, 1] inclusive so both ends come up.
  constexpr std::uint32_t steps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, steps);
  const float t = static_cast<float>(d(gen_)) / static_cast<float>(steps);
  return std::clamp(lo + (hi - lo) * t, lo, hi);
}

}  // namespace eng
