/*
 * Builds the pressable buttons: a candy surface, with an icon on top when it is round. Sizes are
 * clamped before they enter the cache key, so requests that clamp to the same size share an entry,
 * and the frame named "Pressed" selects the pushed-in picture.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "game/art/candy.h"
#include "game/art/drawn_look.h"
#include "game/art/icons.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

eng::LookPtr button(int w, int h, ButtonColor color) {
  const int cw = std::max(w, 32), ch = std::max(h, 32);
  return cachedLook(std::tuple{cw, ch, color}, [cw, ch, color] {
    return std::make_shared<DrawnLook>(
        eng::Vec2{static_cast<float>(cw), static_cast<float>(ch)},
        [cw, ch, color](eng::Painter& p, const std::string& frame) {
          Sketch k(p, 1);
          drawCandyRect(k, static_cast<float>(cw), static_cast<float>(ch), color, frame == "Pressed");
        },
        firstFlagOn({"Pressed"}));
  });
}

eng::LookPtr iconButton(Icon which, int size, ButtonColor color) {
  const int s = std::max(size, 32);
  return cachedLook(std::tuple{which, s, color}, [which, s, color] {
    return std::make_shared<DrawnLook>(
        eng::Vec2{static_cast<float>(s), static_cast<float>(s)},
        [which, s, color](eng::Painter& p, const std::string& frame) {
          Sketch k(p, 1);
          const float fs = static_cast<float>(s);
          const CandyDisc disc = drawCandyDisc(k, fs, color, frame == "Pressed");
          // At the disc's usual radius of 0.44 of the size the glyph spans 0.56 of it; a smaller
          // disc shrinks it in proportion.
          const float glyph = disc.radius * (0.56f / 0.44f);
          // The returned centre already includes the sink of a press, so the icon moves with the
          // face.
          Sketch g = k.sub(disc.centre.x - glyph * 0.5f, disc.centre.y - glyph * 0.5f, glyph / 100.f);
          drawIcon(g, which);
        },
        firstFlagOn({"Pressed"}));
  });
}

}  // namespace game::art
