#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/gadgets.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

namespace {

// Units: a 100-unit square (0.7 world), painted at 1.8 px a unit.
constexpr float kScale = 1.8f;

eng::Color badgeColor(PickupKind kind) {
  switch (kind) {
    case PickupKind::Booster: return rgb(0xFFB319);
    case PickupKind::Shield: return rgb(0x33D3E8);
    case PickupKind::Gun: return rgb(0xB65CF2);
  }
  return kWhite;
}

void paintPickup(eng::Painter& p, PickupKind kind) {
  Sketch k(p, kScale);
  const auto c = badgeColor(kind);
  // The halo is what lifts a pickup off a busy climb: it glows, platforms do not.
  k.glow(49, 49, 40, withAlpha(eng::shade(c, 0.35f), 230), 9);
  k.circleS(49, 49, 38, k.lit(c, 11, 11, 76, 76, 0.35f, 0.2f), 3.4f);
  k.ring(49, 49, 31, 2.4f, withAlpha(kWhite, 110));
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
