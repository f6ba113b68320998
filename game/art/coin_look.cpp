#include <memory>
#include <string>

#include "game/art/drawn_look.h"
#include "game/art/gadgets.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

namespace {
// Units: a 100-unit square (0.45 world), painted at 1.28 px a unit.
constexpr float kScale = 1.28f;
}  // namespace

eng::LookPtr coin() {
  return cachedLook(0, [] {
    return std::make_shared<DrawnLook>(eng::Vec2{100 * kScale, 100 * kScale}, [](eng::Painter& p, const std::string&) {
      Sketch k(p, kScale);
      Sketch face = k.sub(2, 2, 0.92f);
      // A thick ink rim: the coin is small, and light skies are as bright as its gold.
      drawCoinFace(face, 10.f);
    });
  });
}

}  // namespace game::art
