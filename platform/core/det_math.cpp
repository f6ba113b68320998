#include "platform/core/det_math.h"

// No C library header here: it would declare the sinf, cosf and sincosf this file defines.

namespace eng::det {
namespace {

// pi/2 in two parts: the first with its low bits zero, so k * kPio2Hi is exact for the
// k a float argument of up to about 2^20 radians gives.
constexpr double kPio2Hi = 1.5707963267341256e+00;  // 0x3FF921FB54400000
constexpr double kPio2Lo = 6.0771005065061922e-11;  // 0x3DD0B4611A626331
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// On [-pi/4, pi/4]; r2 = r * r. Taylor terms to r^15 and r^16, far below a float's unit.
double sinPoly(double r, double r2) {
  double p = -1.0 / 1307674368000.0;
  p = p * r2 + 1.0 / 6227020800.0;
  p = p * r2 - 1.0 / 39916800.0;
  p = p * r2 + 1.0 / 362880.0;
  p = p * r2 - 1.0 / 5040.0;
  p = p * r2 + 1.0 / 120.0;
  p = p * r2 - 1.0 / 6.0;
  return r + r * r2 * p;
}

double cosPoly(double r2) {
  double p = 1.0 / 20922789888000.0;
  p = p * r2 - 1.0 / 87178291200.0;
  p = p * r2 + 1.0 / 479001600.0;
  p = p * r2 - 1.0 / 3628800.0;
  p = p * r2 + 1.0 / 40320.0;
  p = p * r2 - 1.0 / 720.0;
  p = p * r2 + 1.0 / 24.0;
  p = p * r2 - 0.5;
  return 1.0 + r2 * p;
}

// x = k * pi/2 + r with |r| <= about pi/4; the quadrant k mod 4.
int reduce(double x, double& r) {
  const double k = __builtin_nearbyint(x * kTwoOverPi);
  r = (x - k * kPio2Hi) - k * kPio2Lo;
  // k is a whole number, so each step of k mod 4 is exact.
  const double q = k - 4.0 * __builtin_floor(k / 4.0);
  return static_cast<int>(q);
}

}  // namespace

void sincos(float radians, float& s, float& c) {
  const double x = radians;
  if (!__builtin_isfinite(x)) {
    s = c = radians - radians;  // NaN
    return;
  }
  if (x == 0) {  // keeps the sign of a zero: sin(-0) is -0
    s = radians;
    c = 1;
    return;
  }
  double r;
  const int q = reduce(x, r);
  const double r2 = r * r;
  const double sr = sinPoly(r, r2), cr = cosPoly(r2);
  double sv, cv;
  switch (q) {
    case 0: sv = sr; cv = cr; break;
    case 1: sv = cr; cv = -sr; break;
    case 2: sv = -sr; cv = -cr; break;
    default: sv = -cr; cv = sr; break;
  }
  s = static_cast<float>(sv);
  c = static_cast<float>(cv);
}

float sin(float radians) {
  float s, c;
  sincos(radians, s, c);
  return s;
}

float cos(float radians) {
  float s, c;
  sincos(radians, s, c);
  return c;
}

}  // namespace eng::det

// The C library's single-precision sine and cosine, for everything linked with the
// simulation: Box2D (Debian's shared library natively, which binds to these as the
// executable defines them; built from source and linked statically in the browser)
// turns bodies and shapes with them, so a rotated body is placed the same everywhere.
// tests/platform/core/det_math_test.cpp checks that Box2D's rotations come from here.
extern "C" {
float sinf(float x) { return eng::det::sin(x); }
float cosf(float x) { return eng::det::cos(x); }
void sincosf(float x, float* s, float* c) { eng::det::sincos(x, *s, *c); }
}
