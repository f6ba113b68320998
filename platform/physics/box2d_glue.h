/*
 * Converts vectors and angles between the engine's types and Box2D's: 180 degrees becomes b2_pi
 * radians, and back.
 */
#pragma once
#include <box2d/box2d.h>

#include "platform/core/vec.h"

namespace eng::b2glue {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline float radians(float degrees) { return degrees * (b2_pi / 180.0f); }
inline float degrees(float radians) { return radians * (180.0f / b2_pi); }

}  // namespace eng::b2glue
