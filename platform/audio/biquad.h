#pragma once

namespace eng {

// A second-order filter section (direct form I), its coefficients normalised so a0 = 1:
// the building block of the clips' tone shaping and of the loudness weighting.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace eng
