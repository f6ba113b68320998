#pragma once
#include <vector>

#include "platform/core/vec.h"

// Outlines as point lists, for shapes the painter has no call for and for clipping
// patterns (stripes, frosting) to the body they decorate.
namespace game::art {

std::vector<eng::Vec2> roundedRectPoints(float x, float y, float w, float h, float r,
                                         int perCorner = 8);
std::vector<eng::Vec2> ellipsePoints(float cx, float cy, float rx, float ry, int n = 48,
                                     float fromDeg = 0, float toDeg = 360);
// The polygon with each corner swapped for a curve that starts `r` before it and ends `r`
// after it: soft corners for arrows and stars.
std::vector<eng::Vec2> roundCorners(const std::vector<eng::Vec2>& pts, float r, int perCorner = 6);
// The part of `subject` inside the convex polygon `clip` (either winding).
std::vector<eng::Vec2> clipConvex(const std::vector<eng::Vec2>& subject,
                                  const std::vector<eng::Vec2>& clip);

}  // namespace game::art
