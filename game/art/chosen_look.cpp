/*
 * Builds a gold frame as one stroked outline around a rounded rectangle. The size is clamped to at
 * least 32 px a side and then serves as the cache key, and the stroke follows a path computed from
 * that size.
 */
#include "game/art/chosen_look.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"
#include "game/art/sketch.h"

namespace game::art {

namespace {

constexpr float kRim = 14;  // px of gold, outline included

// The path of a rounded rectangle, closed, corner by corner.
std::vector<eng::Vec2> roundedPath(float x, float y, float w, float h, float r) {
  std::vector<eng::Vec2> pts;
  const eng::Vec2 corners[] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  constexpr int kSteps = 8;
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= kSteps; ++s) {
      // Each corner sweeps a quarter turn in eight steps: the top right from -90 to 0 degrees, the
      // bottom right from 0 to 90, and so on. The corners must stay listed clockwise to match.
      const float a = (static_cast<float>(c) - 1 + static_cast<float>(s) / kSteps) * std::numbers::pi_v<float> / 2;
      pts.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
    }
  pts.push_back(pts.front());
  return pts;
}

}  // namespace

eng::LookPtr chosenFrame(int w, int h) {
  const int cw = std::max(w, 32), ch = std::max(h, 32);
  return cachedLook(std::pair{cw, ch}, [cw, ch] {
    return std::make_shared<DrawnLook>(
        eng::Vec2{static_cast<float>(cw), static_cast<float>(ch)}, [cw, ch](eng::Painter& p, const std::string&) {
          Sketch k(p, 1);
          // The path is the middle of the stroke: 14 / 2 + 2 = 9 px in leaves 2 px clear outside
          // the rim.
          const float in = kRim / 2 + 2;
          const float fw = static_cast<float>(cw) - 2 * in, fh = static_cast<float>(ch) - 2 * in;
          const float r = std::clamp(std::min(fw, fh) * 0.08f, 16.f, 56.f);
          k.inkedPolyline(roundedPath(in, in, fw, fh, r), kRim - 6, k.vertical(in, rgb(0xFFC93C), in + fh, rgb(0xFFE27A)),
                          3);
        });
  });
}

}  // namespace game::art
