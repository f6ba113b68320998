#pragma once
#include <cstdint>
#include <cstring>

namespace eng {

// A float's bits and back (std::bit_cast, which the browser build's library lacks).
inline std::uint32_t floatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline float floatFromBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace eng
