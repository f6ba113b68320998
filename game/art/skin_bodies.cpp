/*
 * Works out how big a character's body is and the outline that goes with it. bodyFor takes the egg
 * of the pose and stretches it for the skin's shape; bodyOutline and bodyInside then turn that
 * Body into points. Angles run with y pointing down, so 180 to 360 is the upper half.
 */
#include <cmath>

#include "game/art/geometry.h"
#include "game/art/skin_parts.h"

namespace game::art {

namespace {

using eng::Vec2;

// The egg of each pose; the other shapes stretch it and keep its feet on the ground.
Body eggFor(Pose pose) {
  // cy + ry is 95 when rising and 93 in the other poses.
  switch (pose) {
    case Pose::Rising: return {50, 60, 30, 35};
    case Pose::Dazed: return {50, 63, 36, 30};
    case Pose::Falling: break;
  }
  return {50, 61, 35, 32};
}

std::vector<Vec2> dropOutline(const Body& b, float inset) {
  // A round bottom narrowing to a point at the top.
  const float r = b.rx - inset;
  // Centred with the full rx, so an inset outline stays concentric with the outer one. The tip
  // comes down by 1.6 times the inset, as a narrow point needs more than the sides do.
  const Vec2 c{b.cx, b.bottom() - b.rx};
  std::vector<Vec2> pts = ellipsePoints(c.x, c.y, r, r, 40, -25, 205);
  pts.push_back({b.cx, b.top() - 4 + inset * 1.6f});
  return pts;
}

std::vector<Vec2> ghostOutline(const Body& b, float inset) {
  const float rx = b.rx - inset;
  std::vector<Vec2> pts = ellipsePoints(b.cx, b.cy - b.ry * 0.15f, rx, b.ry * 0.85f - inset, 32, 180, 360);
  // Down the right side, then a skirt of three scallops back to the left.
  const float hem = b.bottom() - 4 - inset;
  // The dome ended on the right, so the outline goes on from there.
  pts.push_back({b.cx + rx, hem});
  constexpr int kScallops = 3, kSteps = 8;
  for (int i = 0; i < kScallops; ++i) {
    const float x0 = b.cx + rx - 2 * rx * static_cast<float>(i) / kScallops;
    const float w = 2 * rx / kScallops;
    // Starts at 1 because the previous point already stands at the scallop's right end.
    for (int j = 1; j <= kSteps; ++j) {
      const float t = static_cast<float>(j) / kSteps;
      pts.push_back({x0 - w * t, hem + 6.5f * std::sin(t * 3.14159f)});
    }
  }
  return pts;
}

}  // namespace

Body bodyFor(const Skin& s, Pose pose) {
  Body b = eggFor(pose);
  float sx = 1, sy = 1;
  switch (s.shape) {
    case Shape::Tall: sx = 0.84f, sy = 1.07f; break;
    case Shape::Wide: sx = 1.1f, sy = 0.86f; break;
    case Shape::Square: sx = 0.93f, sy = 0.95f; break;
    case Shape::Ghost: sx = 0.92f, sy = 1.05f; break;
    case Shape::Drop: sx = 0.9f, sy = 1.08f; break;
    case Shape::Egg: break;
  }
  // Must be read before ry changes. A falling Wide body gets ry 27.52, and cy moves from 61 to
  // 65.48 to keep its bottom at 93.
  const float bottom = b.bottom();
  b.rx *= sx;
  b.ry *= sy;
  b.cy = bottom - b.ry;
  return b;
}

// A positive inset shrinks the outline and a negative one grows it.
std::vector<Vec2> bodyOutline(const Skin& s, const Body& b, float inset) {
  switch (s.shape) {
    case Shape::Square:
      return roundedRectPoints(b.cx - b.rx + inset, b.top() + inset, 2 * (b.rx - inset), 2 * (b.ry - inset),
                               b.rx * 0.42f, 10);
    case Shape::Ghost: return ghostOutline(b, inset);
    case Shape::Drop: return dropOutline(b, inset);
    default: return ellipsePoints(b.cx, b.cy, b.rx - inset, b.ry - inset, 64);
  }
}

// Ghost gets a plain ellipse in place of its scalloped hem, a further 3 units shorter top and
// bottom.
std::vector<Vec2> bodyInside(const Skin& s, const Body& b, float inset) {
  if (s.shape == Shape::Ghost) return ellipsePoints(b.cx, b.cy, b.rx - inset, b.ry - inset - 3, 64);
  return bodyOutline(s, b, inset);
}

}  // namespace game::art
