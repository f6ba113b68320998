#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/gadgets.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

namespace {

// Units: 100 x 50 (1.0 x 0.5 world), painted at 2.56 px a unit. The look hangs with its
// centre 0.55 below the character's, so the cuffs meet the feet 12 units from the top.
constexpr float kScale = 2.56f;
constexpr float kOw = 2.4f;

void paintBooster(eng::Painter& p) {
  Sketch k(p, kScale);
  for (float x : {37.f, 63.f}) {
    drawSpring(k, x, 20, 41, 16, kOw * 0.7f);
    k.roundRectS(x - 10, 39, 20, 6, 3, k.lit(rgb(0x5B6B8C), x - 10, 39, 20, 6), kOw);
    k.roundRectS(x - 10.5f, 9, 21, 13, 5, k.lit(rgb(0xF0443A), x - 10, 9, 21, 13), kOw);
    k.rect(x - 10.5f + kOw, 17, 21 - 2 * kOw, 2.4f, kWhite);
  }
}

}  // namespace

eng::LookPtr carriedBooster() {
  return cachedLook(0, [] {
    return std::make_shared<DrawnLook>(eng::Vec2{100 * kScale, 50 * kScale},
                                       [](eng::Painter& p, const std::string&) { paintBooster(p); });
  });
}

}  // namespace game::art
