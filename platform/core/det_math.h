#pragma once

// Sine and cosine of our own, the same bit for bit in every build: the C libraries'
// differ (glibc's, with its processor-dependent variants, and the browser build's musl),
// and the simulation must not. Computed in double precision from a two-part reduction
// by pi/2 and Taylor polynomials on [-pi/4, pi/4], using only operations IEEE 754 rounds
// exactly, then rounded once to float: within one unit in the last place of the float.
//
// The simulation calls these by name. The same functions also stand in for the C
// library's sinf, cosf and sincosf in every program linking the simulation, so Box2D,
// which turns rotated bodies and shapes with them, agrees too (det_math.cpp).
namespace eng::det {

float sin(float radians);
float cos(float radians);
void sincos(float radians, float& s, float& c);

}  // namespace eng::det
