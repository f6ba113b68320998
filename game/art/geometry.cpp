/*
 * Generates outlines as point lists and reshapes existing ones. Generated curves are sampled at
 * even angles, in degrees. The reshaping functions read their input as closed, with an implied
 * edge from the last point back to the first, and return a new list.
 */
#include "game/art/geometry.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {
constexpr float kDeg = 3.14159265f / 180.f;

// The sign tells which side of the line a-b holds p, and the size grows with p's distance from it;
// clipConvex uses both.
float cross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

std::vector<eng::Vec2> roundedRectPoints(float x, float y, float w, float h, float r,
                                         int perCorner) {
  // Past half the shorter side the corner circles would cross: a 40 x 10 box caps r at 5.
  r = std::min(r, std::min(w, h) * 0.5f);
  const eng::Vec2 centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r},
                                {x + r, y + r}};
  std::vector<eng::Vec2> out;
  for (int c = 0; c < 4; ++c) {
    const float start = -90.f + 90.f * static_cast<float>(c);
    for (int i = 0; i <= perCorner; ++i) {
      const float a = (start + 90.f * static_cast<float>(i) / static_cast<float>(perCorner)) * kDeg;
      out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
    }
  }
  return out;
}

std::vector<eng::Vec2> ellipsePoints(float cx, float cy, float rx, float ry, int n, float fromDeg,
                                     float toDeg) {
  std::vector<eng::Vec2> out;
  // A full turn leaves out the end point, which would repeat the first: n = 4 over 360 degrees
  // gives 0, 90, 180 and 270. An open arc keeps both ends, so it has n + 1 points.
  const bool closed = std::abs(toDeg - fromDeg) >= 360.f;
  const int count = closed ? n : n + 1;
  for (int i = 0; i < count; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(n)) * kDeg;
    out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return out;
}

std::vector<eng::Vec2> roundCorners(const std::vector<eng::Vec2>& pts, float r, int perCorner) {
  std::vector<eng::Vec2> out;
  const std::size_t n = pts.size();
  auto toward = [r](eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Stopping at half the edge lets the curves at its two ends meet but not overlap. A
    // zero-length edge gives t = 0 instead of a division by zero.
    const float t = len > 0 ? std::min(r, len * 0.5f) / len : 0;
    return from + d * t;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = pts[i], prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
    const auto a = toward(v, prev), b = toward(v, next);
    for (int j = 0; j <= perCorner; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(perCorner);
      const float u = 1 - t;
      // A quadratic Bezier curve from a to b with the old corner v as control point, so it leaves
      // and joins the straight edges without a kink.
      out.push_back(a * (u * u) + v * (2 * u * t) + b * (t * t));
    }
  }
  return out;
}

std::vector<eng::Vec2> clipConvex(const std::vector<eng::Vec2>& subject,
                                  const std::vector<eng::Vec2>& clip) {
  if (clip.size() < 3) return {};
  float area = 0;
  for (std::size_t i = 0; i < clip.size(); ++i) {
    const auto a = clip[i], b = clip[(i + 1) % clip.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The winding decides which sign means inside; multiplying by side makes inside positive for
  // both.
  const float side = area > 0 ? 1.f : -1.f;
  std::vector<eng::Vec2> out = subject;
  for (std::size_t i = 0; i < clip.size() && !out.empty(); ++i) {
    const auto a = clip[i], b = clip[(i + 1) % clip.size()];
    std::vector<eng::Vec2> in;
    // Each clip edge cuts what the previous edge left, so the last result becomes the input and
    // out starts empty.
    in.swap(out);
    for (std::size_t j = 0; j < in.size(); ++j) {
      const auto p = in[j], q = in[(j + 1) % in.size()];
      const float dp = side * cross(a, b, p), dq = side * cross(a, b, q);
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) {
        // The signs differ here, so the divisor is not zero. With dp = 3 and dq = -1, t is 0.75:
        // the crossing lies three quarters of the way from p to q.
        const float t = dp / (dp - dq);
        out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
      }
    }
  }
  return out;
}

}  // namespace game::art
