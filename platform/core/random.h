#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The engine's one uniform random source: mt19937_64, whose output the C++ standard fixes
// bit for bit, and draws of our own on top of it (the standard's distributions may differ
// from one library to the next, and the browser build uses another). The same seed gives
// the same draws in every build.
class Random {
 public:
  Random();                       // seeded from entropy
  void seed(std::uint64_t s);
  // A whole number n with a <= n < b; a when the range is empty. Unbiased: a 64-bit
  // output at or past the last whole multiple of the range's width is drawn again.
  int range(int a, int b);
  // A real number between a and b, both ends included; a > b draws between b and a.
  // One of 2^24 + 1 evenly spaced values, both ends among them.
  float range(float a, float b);

  // 64 random bits (a seed for another source, say).
  std::uint64_t bits() { return next(); }
  // The raw 64-bit outputs taken so far since the last seed, for a replay's state check.
  std::uint64_t draws() const { return draws_; }
  // A fresh seed from the machine's entropy (never from this source).
  static std::uint64_t entropy();

 private:
  std::uint64_t next();
  // Uniform on 0..n-1, n > 0.
  std::uint64_t below(std::uint64_t n);

  std::mt19937_64 gen_;
  std::uint64_t draws_ = 0;
};

}  // namespace eng
