#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/sketch.h"

namespace game::art {

namespace {

using eng::Vec2;

// Units: 100 x 200, painted at 5.12 px a unit (512 x 1024). One tile covers 9 x 18 world.
constexpr float kScale = 5.12f;
constexpr float kW = 100, kH = 200;

struct Theme {
  eng::Color edge, middle;        // the sky at the seam and halfway down the tile
  eng::Color cloud, cloudShade;   // near clouds: lit top, shaded belly
  eng::Color haze;                // far, blurred clouds
  eng::Color sparkle;
  int sparkles;
  bool bubbles;
};

const Theme kThemes[kThemeCount] = {
    {rgb(0x93D2FA), rgb(0xC4E9FF), kWhite, rgb(0xD2E6F7), rgb(0xE9F6FF, 150), kWhite, 0, false},
    {rgb(0xFFC7B0), rgb(0xF7C6E4), rgb(0xFFF4EE), rgb(0xF7C1C8), rgb(0xFFE8D8, 150), rgb(0xFFF6D5), 8, false},
    {rgb(0x6A6FC4), rgb(0x8E88D6), rgb(0x9C9ADF), rgb(0x8582CF), rgb(0x9A97DD, 120), rgb(0xFFF3B8), 40, false},
    {rgb(0xBDEFE2), rgb(0xE0D3FF), rgb(0xFDFBFF), rgb(0xDCCBF5), rgb(0xF5EEFF, 140), kWhite, 14, true},
};

// Draws `part` once per tile repeat around the tile, so anything crossing the seam comes
// back in from the other edge and the texture repeats without a visible join.
void wrapped(Sketch& k, const std::function<void(Sketch&)>& part) {
  for (float dy : {-kH, 0.f, kH}) {
    Sketch shifted = k.sub(0, dy, 1);
    part(shifted);
  }
}

// Flat clouds: a shaded belly peeking under the lit puffs. `shape` picks one of three
// puff layouts so the sky does not repeat one stamp.
void cloud(Sketch& k, float x, float y, float w, int shape, eng::Color top, eng::Color belly) {
  const float h = w * 0.26f;
  struct Puff { float at, lift, r; };
  const Puff layouts[3][3] = {{{0.32f, 0.35f, 0.78f}, {0.58f, 0.55f, 0.95f}, {0.8f, 0.1f, 0.6f}},
                              {{0.25f, 0.2f, 0.6f}, {0.45f, 0.6f, 0.9f}, {0.7f, 0.45f, 0.8f}},
                              {{0.3f, 0.5f, 0.85f}, {0.55f, 0.25f, 0.65f}, {0.75f, 0.3f, 0.55f}}};
  auto puffs = [&](float dy, eng::Color c) {
    k.capsule({x + h * 0.5f, y + dy}, {x + w - h * 0.5f, y + dy}, h * 0.5f, c);
    for (const Puff& pf : layouts[shape % 3]) k.circle(x + w * pf.at, y - h * pf.lift + dy, h * pf.r, c);
  };
  puffs(0, belly);
  puffs(-h * 0.22f, top);
}

// A pseudo-random scatter that is the same every paint.
float hash(int i, int salt) {
  const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.5453f;
  return v - std::floor(v);
}

void paintBackdrop(eng::Painter& p, const Theme& t) {
  Sketch k(p, kScale);
  k.rect(0, 0, kW, kH / 2, k.vertical(0, t.edge, kH / 2, t.middle));
  k.rect(0, kH / 2, kW, kH / 2, k.vertical(kH / 2, t.middle, kH, t.edge));

  const int pad = static_cast<int>(std::ceil(20 * kScale));
  eng::Painter haze = p.layer(p.width(), p.height() + 2 * pad);
  Sketch kh(haze, kScale, {0, static_cast<float>(pad)});
  wrapped(kh, [&](Sketch& s) {
    s.ellipse(10, 40, 34, 9, t.haze);
    s.ellipse(88, 112, 38, 10, t.haze);
    s.ellipse(30, 170, 30, 8, t.haze);
  });
  haze.blur(7 * kScale);
  p.draw(haze, 0, -pad);

  wrapped(k, [&](Sketch& s) {
    if (t.bubbles)
      for (int i = 0; i < 9; ++i) {
        const float x = 6 + 88 * hash(i, 3), y = kH * hash(i, 4), r = 2.5f + 4 * hash(i, 5);
        s.circle(x, y, r, withAlpha(kWhite, 40));
        s.ring(x, y, r, 0.7f, withAlpha(kWhite, 150));
        s.circle(x - r * 0.4f, y - r * 0.4f, r * 0.22f, withAlpha(kWhite, 200));
      }
    for (int i = 0; i < t.sparkles; ++i) {
      const float x = 3 + 94 * hash(i, 1), y = kH * hash(i, 2), size = hash(i, 6);
      if (size > 0.7f)
        s.star(x, y, 1.6f + size, 0.45f, 4, withAlpha(t.sparkle, 230));
      else
        s.circle(x, y, 0.35f + 0.5f * size, withAlpha(t.sparkle, static_cast<unsigned char>(120 + 120 * size)));
    }
    cloud(s, -8, 30, 38, 0, t.cloud, t.cloudShade);
    cloud(s, 62, 78, 44, 1, t.cloud, t.cloudShade);
    cloud(s, 12, 132, 30, 2, t.cloud, t.cloudShade);
    cloud(s, 70, 196, 34, 0, t.cloud, t.cloudShade);
  });
}

}  // namespace

eng::LookPtr backdrop(int theme) {
  const int key = ((theme % kThemeCount) + kThemeCount) % kThemeCount;
  return cachedLook(key, [key] {
    auto look = std::make_shared<DrawnLook>(
        eng::Vec2{kW * kScale, kH * kScale}, [key](eng::Painter& p, const std::string&) { paintBackdrop(p, kThemes[key]); });
    // The sky halfway between its seam and its middle: what a first screen shows while
    // the clouds are painted, before they fade in.
    look->setStandIn(eng::mix(kThemes[key].edge, kThemes[key].middle, 0.5f));
    return look;
  });
}

}  // namespace game::art
