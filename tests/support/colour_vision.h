#pragma once
#include <array>
#include <string>

#include "platform/core/vec.h"

// Colour maths for the accessibility checks: relative luminance and contrast ratio as the
// WCAG define them, and how colours look to people with the three common colour-vision
// deficiencies (Machado, Oliveira and Fernandes 2009, severity 1.0).
namespace testsupport {

struct Rgb {
  float r, g, b;  // 0..1, sRGB
};
Rgb rgbOf(eng::Color c);
// The colour `top` at its alpha over `under`.
Rgb over(eng::Color top, Rgb under);
float luminance(Rgb c);
// (lighter + 0.05) / (darker + 0.05), 1..21.
float contrast(Rgb a, Rgb b);
float contrastOfLuminances(float a, float b);

enum class Deficiency { Deuteranopia, Protanopia, Tritanopia };
inline constexpr std::array<Deficiency, 3> kDeficiencies{Deficiency::Deuteranopia, Deficiency::Protanopia,
                                                         Deficiency::Tritanopia};
const char* nameOf(Deficiency d);
// The colour as seen with the deficiency (in linear light, back to sRGB).
Rgb simulate(Rgb c, Deficiency d);
// CIE76 colour difference of two sRGB colours (about 2.3 is just noticeable).
float deltaE(Rgb a, Rgb b);

}  // namespace testsupport
