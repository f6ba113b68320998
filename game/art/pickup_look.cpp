#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/gadgets.h"
#include "game/art/geometry.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

namespace {

// Units: a 100-unit square (0.7 world), painted at 1.8 px a unit.
constexpr float kScale = 1.8f;
// A thick ink rim: the light badges stand out from light seas and skies by it.
constexpr float kBadgeRim = 6.5f;

eng::Color badgeColor(PickupKind kind) {
  switch (kind) {
    case PickupKind::Booster: return rgb(0xFFB319);
    case PickupKind::Shield: return rgb(0x33D3E8);
    case PickupKind::Gun: return rgb(0xC57CFF);
  }
  return kWhite;
}

void paintPickup(eng::Painter& p, PickupKind kind) {
  Sketch k(p, kScale);
  const auto c = badgeColor(kind);
  // The halo is what lifts a pickup off a busy climb: it glows, platforms do not.
  k.glow(49, 49, 40, withAlpha(eng::shade(c, 0.35f), 230), 9);
  // Each pickup has a badge of its own shape, so it is known without its colour: the
  // booster round, the shield a six-sided plate, the gun a square.
  const eng::Paint fill = k.lit(c, 11, 11, 76, 76, 0.35f, 0.2f);
  switch (kind) {
    case PickupKind::Booster:
      k.circleS(49, 49, 38, fill, kBadgeRim);
      k.ring(49, 49, 31, 2.4f, withAlpha(kWhite, 110));
      break;
    case PickupKind::Shield: {
      std::vector<eng::Vec2> hex;
      for (int i = 0; i < 6; ++i) {
        const float a = 3.14159265f / 3 * static_cast<float>(i) - 3.14159265f / 2;
        hex.push_back({49 + 40 * std::cos(a), 49 + 40 * std::sin(a)});
      }
      k.polygonS(roundCorners(hex, 7), fill, kBadgeRim);
      break;
    }
    case PickupKind::Gun:
      k.roundRectS(14, 14, 70, 70, 14, fill, kBadgeRim);
      break;
  }
  k.ellipse(36, 30, 14, 7, withAlpha(kWhite, 70));
  switch (kind) {
    case PickupKind::Booster: {
      Sketch icon = k.sub(21, 19, 0.56f);
      drawSpringBoot(icon);
      break;
    }
    case PickupKind::Shield: {
      Sketch icon = k.sub(15, 14, 0.7f);
      drawShieldCrest(icon);
      k.circle(49, 49, 27, withAlpha(rgb(0xCFF8FF), 60));
      k.arc(49, 49, 27, 2.6f, 200, 260, withAlpha(kWhite, 220));
      break;
    }
    case PickupKind::Gun: {
      Sketch icon = k.sub(17, 30, 0.66f);
      drawBlaster(icon);
      break;
    }
  }
}

}  // namespace

eng::LookPtr pickup(PickupKind kind) {
  return cachedLook(kind, [kind] {
    return std::make_shared<DrawnLook>(eng::Vec2{100 * kScale, 100 * kScale},
                                       [kind](eng::Painter& p, const std::string&) { paintPickup(p, kind); });
  });
}

}  // namespace game::art
