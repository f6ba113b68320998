/*
 * Paints a focus ring as three concentric bands, each filled between two nested rounded outlines.
 * The picture depends on the size alone, so paint ignores the frame name.
 */
#include "platform/render/focus_ring_look.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/painter.h"

namespace eng {

namespace {

constexpr Color kEdge{44, 30, 62, 255};
constexpr Color kBand{255, 255, 255, 255};
constexpr float kEdgeWidth = 5, kBandWidth = 12;
constexpr float kPi = 3.14159265f;

// A closed rounded rectangle's outline, clockwise on screen, its first point repeated last.
std::vector<Vec2> outline(float x, float y, float w, float h, float r) {
  r = std::clamp(r, 0.0f, std::min(w, h) / 2);
  std::vector<Vec2> points;
  constexpr int kSteps = 12;
  const Vec2 corners[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kSteps; ++i) {
      // Each corner turns a quarter circle in 13 points. With y down, -90 degrees is straight up,
      // so the top right corner runs from -90 to 0 and the top left one from 180 to 270.
      const float a = (-90.0f + 90.0f * static_cast<float>(c) + 90.0f * static_cast<float>(i) / kSteps) * kPi / 180;
      points.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
    }
  points.push_back(points.front());
  return points;
}

class FocusRing : public Look {
 public:
  FocusRing(int w, int h) : w_(w), h_(h) {}
  Vec2 pixelSize() const override { return {static_cast<float>(w_), static_cast<float>(h_)}; }
  void paint(Painter& p, const std::string&) const override {
    const float w = static_cast<float>(w_), h = static_cast<float>(h_);
    // Sides that differ by less than a tenth of the longer count as square: 100 by 95 gets radius
    // 47.5, while 200 by 80 gets 0.36 * 80 = 28.8.
    const bool round = std::fabs(w - h) < 0.1f * std::max(w, h);
    const float radius = round ? std::min(w, h) / 2 : std::min(w, h) * 0.36f;
    // Bands between nested outlines: the two rings of each pair, wound alike, cancel
    // under the even-odd rule and leave the band between them.
    auto band = [&](float inset, float width, Color c) {
      std::vector<Vec2> ring = outline(inset, inset, w - 2 * inset, h - 2 * inset, radius - inset);
      const std::vector<Vec2> inner =
          outline(inset + width, inset + width, w - 2 * (inset + width), h - 2 * (inset + width), radius - inset - width);
      // Both outlines end where they began, so the joins to the inner one and back run along the
      // same segment and cancel out.
      ring.insert(ring.end(), inner.rbegin(), inner.rend());
      p.fillPolygon(ring, c, FillRule::EvenOdd);
    };
    // From the outside in, 5 + 12 + 5 = 22 pixels.
    band(0, kEdgeWidth, kEdge);
    band(kEdgeWidth, kBandWidth, kBand);
    band(kEdgeWidth + kBandWidth, kEdgeWidth, kEdge);
  }

 private:
  int w_, h_;
};

}  // namespace

LookPtr focusRingLook(int width, int height) { return std::make_shared<FocusRing>(width, height); }

}  // namespace eng
