#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The engine's one uniform random source.
class Random {
 public:
  Random();                       // seeded from entropy
  void seed(std::uint64_t s);
  // A whole number n with a <= n < b; a when the range is empty.
  int range(int a, int b);
  // A real number between a and b, both ends included; a > b draws between b and a.
  float range(float a, float b);

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
