/*
 * Hands out the bare icon as a cached look, painted by drawIcon in a 100-unit box scaled to the
 * requested pixels.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "game/art/drawn_look.h"
#include "game/art/icons.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

eng::LookPtr icon(Icon which, int size) {
  // Raised before it becomes part of the key, so requests below 16 share one look per icon.
  const int s = std::max(size, 16);
  return cachedLook(std::pair{which, s}, [which, s] {
    return std::make_shared<DrawnLook>(eng::Vec2{static_cast<float>(s), static_cast<float>(s)},
                                       [which, s](eng::Painter& p, const std::string&) {
                                         // A small margin keeps the outline and shadow inside the texture.
                                         const float f = static_cast<float>(s) / 100.f;
                                         // One unit is f pixels: at s = 200 a 6-unit outline is 12
                                         // pixels before the inner 0.92 scaling.
                                         Sketch k(p, f);
                                         Sketch inner = k.sub(3, 2, 0.92f);
                                         drawIcon(inner, which);
                                       });
  });
}

}  // namespace game::art
