/*
 * Paints the held blaster and its bolt, each as a picture that ignores the frame name and is
 * handed out through the look cache. Each builder sizes its DrawnLook as the drawing's units times
 * a scale, and the matching paint function opens its Sketch at that same scale. The two must keep
 * using the same constant, or the drawing no longer fills its texture.
 */
#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/gadgets.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

namespace {

// The held blaster: 100 x 66.7 units (0.6 x 0.4 world) at 1.68 px a unit.
constexpr float kGunScale = 1.68f;
// The bolt: 50 x 100 units (0.2 x 0.4 world) at 1.12 px a unit.
constexpr float kBoltScale = 1.12f;

void paintGun(eng::Painter& p) {
  Sketch k(p, kGunScale);
  Sketch body = k.sub(2, 2, 0.94f);
  drawBlaster(body);
}

void paintBolt(eng::Painter& p) {
  Sketch k(p, kBoltScale);
  const auto energy = rgb(0x5FF2FF);
  k.glowEllipse(25, 45, 15, 38, withAlpha(energy, 200), 10);
  // The trail fades downwards, from alpha 200 at y 50 to nothing at its tip, y 96.
  k.polygon({{25, 96}, {16, 50}, {34, 50}}, k.vertical(50, withAlpha(energy, 200), 96, withAlpha(energy, 0)));
  k.capsuleS({25, 22}, {25, 56}, 10.5f, k.lit(energy, 14, 12, 22, 54, 0.35f, 0.2f), 2.6f, false, rgb(0x1C6FA8));
  k.capsule({25, 24}, {25, 50}, 5, kWhite);
}

}  // namespace

eng::LookPtr gun() {
  return cachedLook(0, [] {
    return std::make_shared<DrawnLook>(eng::Vec2{100 * kGunScale, 66.7f * kGunScale},
                                       [](eng::Painter& p, const std::string&) { paintGun(p); });
  });
}

eng::LookPtr bullet() {
  return cachedLook(0, [] {
    return std::make_shared<DrawnLook>(eng::Vec2{50 * kBoltScale, 100 * kBoltScale},
                                       [](eng::Painter& p, const std::string&) { paintBolt(p); });
  });
}

}  // namespace game::art
