#include "platform/core/random.h"

#include <algorithm>

namespace eng {

Random::Random() { seed(entropy()); }

std::uint64_t Random::entropy() {
  std::random_device rd;
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

void Random::seed(std::uint64_t s) {
  gen_.seed(s);
  draws_ = 0;
}

std::uint64_t Random::next() {
  ++draws_;
  return gen_();
}

std::uint64_t Random::below(std::uint64_t n) {
  // 2^64 mod n, computed without 2^64: the outputs under it would make the low values
  // a little likelier, so they are drawn again (at most half of them, for any n).
  const std::uint64_t reject = (0 - n) % n;
  for (;;) {
    const std::uint64_t x = next();
    if (x >= reject) return (x - reject) % n;
  }
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t width = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(below(width)));
}

float Random::range(float a, float b) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  // A closed interval: 2^24 + 1 steps over [0, 1], each exact in a float, so both ends come up.
  constexpr std::uint64_t steps = 1u << 24;
  const float t = static_cast<float>(below(steps + 1)) / static_cast<float>(steps);
  return std::clamp(lo + (hi - lo) * t, lo, hi);
}

}  // namespace eng
