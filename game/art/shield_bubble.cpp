#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/sketch.h"

namespace game::art {

namespace {

// Units: a 100-unit square (1.5 world), painted at 2.56 px a unit.
constexpr float kScale = 2.56f;

void paintBubble(eng::Painter& p, bool ending) {
  Sketch k(p, kScale);
  const auto rim = rgb(0x5FE3FF);
  // Ending: the bubble thins out and its rim breaks up, a warning read without a timer.
  const unsigned char body = ending ? 28 : 55;
  const unsigned char edge = ending ? 120 : 215;
  k.glow(50, 50, 46, withAlpha(rim, ending ? 40 : 90), 6);
  k.circle(50, 50, 45, k.linear({20, 15}, withAlpha(kWhite, body), {80, 90}, withAlpha(rim, body)));
  if (ending) {
    for (int i = 0; i < 12; ++i) {
      const float a = 30.f * static_cast<float>(i);
      k.arc(50, 50, 44, 3.2f, a + 4, a + 20, withAlpha(rim, edge));
    }
  } else {
    k.ring(50, 50, 44, 3.6f, withAlpha(rim, edge));
    k.ring(50, 50, 40.5f, 1.4f, withAlpha(kWhite, 90));
  }
  k.arc(50, 50, 37, 5, 200, 250, withAlpha(kWhite, ending ? 110 : 210));
  k.circle(28, 23, 3, withAlpha(kWhite, ending ? 110 : 220));
  k.arc(50, 50, 38, 2.5f, 20, 60, withAlpha(kWhite, ending ? 60 : 120));
}

}  // namespace

eng::LookPtr shieldBubble() {
  return cachedLook(0, [] {
    return std::make_shared<DrawnLook>(
        eng::Vec2{100 * kScale, 100 * kScale},
        [](eng::Painter& p, const std::string& frame) { paintBubble(p, frame == "acnd"); },
        firstFlagOn({"acnd"}));
  });
}

}  // namespace game::art
