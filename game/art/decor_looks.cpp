#include "game/art/decor_looks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/art/decor_parts.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"

namespace game::art {

namespace decor_art {

float hash(int i, int salt) {
  const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.5453f;
  return v - std::floor(v);
}

void puffyCloud(Sketch& k, float x, float y, float w, float h, int shape, eng::Color top, eng::Color belly,
                eng::Color ink, float ow) {
  struct Puff {
    float at, lift, r;  // along the width, up from the belly (0..1), radius in half-heights
  };
  const Puff layouts[3][4] = {{{0.24f, 0.35f, 0.6f}, {0.44f, 1.0f, 0.95f}, {0.66f, 0.7f, 0.8f}, {0.82f, 0.2f, 0.55f}},
                              {{0.22f, 0.5f, 0.7f}, {0.4f, 0.75f, 0.75f}, {0.6f, 1.0f, 0.95f}, {0.8f, 0.3f, 0.6f}},
                              {{0.26f, 0.9f, 0.85f}, {0.5f, 1.0f, 0.9f}, {0.7f, 0.5f, 0.7f}, {0.84f, 0.15f, 0.5f}}};
  const float base = h * 0.3f;  // the flat belly's half-height
  const float cy = y + h - base;
  auto layer = [&](float grow, eng::Color c, float dy) {
    k.capsule({x + base, cy + dy}, {x + w - base, cy + dy}, base + grow, c);
    for (const Puff& p : layouts[shape % 3]) {
      const float r = h * 0.5f * p.r;
      const float px = std::clamp(x + w * p.at, x + r, x + w - r);
      const float py = cy - (cy - (y + r)) * p.lift;
      k.circle(px, py + dy, r + grow, c);
    }
  };
  layer(ow, ink, 0);
  layer(0, belly, 0);
  layer(-ow * 0.7f, top, -h * 0.06f);
}

}  // namespace decor_art

namespace {

// Painted at 0.8 px a centimetre: sharp on a phone, small enough to paint in a blink.
constexpr float kPxPerCm = 0.8f;
// Decor lets a tenth of the backdrop through, which keeps it behind the play.
constexpr float kSoftness = 0.9f;

struct Entry {
  float w, h;  // metres
};

constexpr Entry kSizes[kDecorCount] = {
    // Blue sky
    {3.0f, 1.3f}, {2.4f, 1.1f}, {3.6f, 1.5f}, {1.2f, 0.9f}, {1.2f, 0.9f}, {1.0f, 1.9f}, {1.0f, 1.9f},
    {2.6f, 4.2f}, {2.8f, 1.3f}, {1.8f, 1.3f}, {4.2f, 1.1f},
    // Forest
    {9.4f, 2.4f}, {9.2f, 2.2f}, {5.8f, 9.0f}, {5.8f, 9.0f}, {9.2f, 2.8f},
    // Space
    {2.6f, 2.6f}, {1.8f, 1.8f}, {1.4f, 1.4f}, {2.2f, 2.2f}, {1.2f, 1.2f}, {1.6f, 1.6f}, {2.0f, 2.0f},
    {1.0f, 2.4f}, {1.5f, 0.8f}, {2.4f, 1.5f}, {3.8f, 1.8f},
    // Deep sea
    {1.2f, 0.8f}, {1.3f, 0.9f}, {1.1f, 0.9f}, {1.2f, 1.0f}, {1.1f, 1.7f}, {4.4f, 2.0f}, {3.2f, 1.2f},
    // Sweet sky
    {1.8f, 2.4f}, {1.3f, 1.3f}, {1.1f, 2.0f}, {3.0f, 1.4f}, {1.6f, 0.8f}, {1.2f, 1.8f},
};

void paint(Decor d, Sketch& k) {
  using namespace decor_art;
  k.shadow(2.5f, 3.5f, 5, 0.16f);
  k.rimLight(0.22f);
  const int i = static_cast<int>(d);
  if (i <= static_cast<int>(Decor::Aviao))
    paintSky(d, k);
  else if (i <= static_cast<int>(Decor::GalhoEster))
    paintForest(d, k);
  else if (i <= static_cast<int>(Decor::NaveMae))
    paintSpace(d, k);
  else if (i <= static_cast<int>(Decor::Tubarao01))
    paintSea(d, k);
  else
    paintSweet(d, k);
}

}  // namespace

eng::Vec2 decorSize(Decor d) {
  const Entry& e = kSizes[static_cast<int>(d)];
  return {e.w, e.h};
}

eng::LookPtr decor(Decor d) {
  return cachedLook(d, [d] {
    const eng::Vec2 size = decorSize(d);
    const eng::Vec2 px{std::round(size.x * 100 * kPxPerCm), std::round(size.y * 100 * kPxPerCm)};
    return std::make_shared<DrawnLook>(px, [d](eng::Painter& p, const std::string&) {
      // The see-through softness is painted in rather than tinted in when drawn: a software
      // renderer blends an untinted texture on its fast path, several times quicker.
      eng::Painter layer = p.layer(p.width(), p.height());
      Sketch k(layer, kPxPerCm);
      paint(d, k);
      p.draw(layer, 0, 0, kSoftness);
    });
  });
}

}  // namespace game::art
