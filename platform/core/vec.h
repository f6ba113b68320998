/*
 * Small value types for 2D and 3D float vectors and for colours, with componentwise arithmetic;
 * rotation takes its sine and cosine from det::sincos.
 */
#pragma once
#include <cmath>

#include "platform/core/det_math.h"

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact comparison with no tolerance, so a NaN component makes a vector unequal even to itself.
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec2 xy() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Turns counterclockwise when y points up: (1, 0) by 90 degrees gives about (0, 1), within float
// rounding.
inline Vec2 rotated(Vec2 v, float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  float s, c;
  det::sincos(r, s, c);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An RGBA colour, 0..255 per channel.
struct Color {
  unsigned char r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color, Color) = default;
};

}  // namespace eng
