#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// What lies beyond a picture's edges while it is resampled.
enum class Edges {
  Clamp,  // its border pixels go on
  Wrap,   // it repeats, so a tiled texture stays seamless
};

// ARGB8888 pixels with straight alpha, row-major, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};

// The picture at width x height. Shrinking averages everything each new pixel covers
// and growing blends the nearest four, both on premultiplied colour so that
// transparent pixels leave no dark fringe; `mirrored` flips it left to right.
Pixels resample(const Pixels& from, int width, int height, Edges edges, bool mirrored = false);

// Every pixel fully covered: such a picture can be copied without blending.
bool opaque(const Pixels& p);

}  // namespace eng
