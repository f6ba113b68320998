/*
 * Converts sRGB colours to linear light and back, and builds the contrast, colour-blindness and
 * colour-difference measures on that. Mixing by alpha is the exception: it works on the sRGB
 * values directly. The functions keep no state.
 */
#include "support/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toSrgb(float c) {
  // The matrices have negative terms, so a result can leave 0..1: pure blue under the first one
  // gives red -0.228, which becomes 0.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Machado et al. 2009, severity 1.0, applied to linear RGB.
constexpr float kMachado[3][9] = {
    {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f},
    {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f},
    {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f},
};

struct Lab {
  float l, a, b;
};
// Dividing x and z by the white point makes white come out at about 1, 1, 1, which gives l = 100
// and a and b near 0.
Lab lab(Rgb c) {
  const float r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

Rgb rgbOf(eng::Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f}; }

Rgb over(eng::Color top, Rgb under) {
  const float a = top.a / 255.0f;
  const Rgb t = rgbOf(top);
  return {t.r * a + under.r * (1 - a), t.g * a + under.g * (1 - a), t.b * a + under.b * (1 - a)};
}

float luminance(Rgb c) { return 0.2126f * toLinear(c.r) + 0.7152f * toLinear(c.g) + 0.0722f * toLinear(c.b); }

// The order of the arguments does not matter. White on black gives 1.05 / 0.05 = 21, and equal
// luminances give 1.
float contrastOfLuminances(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

float contrast(Rgb a, Rgb b) { return contrastOfLuminances(luminance(a), luminance(b)); }

const char* nameOf(Deficiency d) {
  switch (d) {
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Protanopia: return "protanopia";
    default: return "tritanopia";
  }
}

Rgb simulate(Rgb c, Deficiency d) {
  // Each matrix is stored row by row, three weights for each output channel.
  const float* m = kMachado[d == Deficiency::Deuteranopia ? 0 : d == Deficiency::Protanopia ? 1 : 2];
  const float r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
  return {toSrgb(m[0] * r + m[1] * g + m[2] * b), toSrgb(m[3] * r + m[4] * g + m[5] * b),
          toSrgb(m[6] * r + m[7] * g + m[8] * b)};
}

float deltaE(Rgb a, Rgb b) {
  const Lab x = lab(a), y = lab(b);
  return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

}  // namespace testsupport
