/*
 * Builds the looks of the enemies and holds the face parts their painters share. A request is
 * clamped to a valid level and looked up by family and level; the look made for it keeps those two
 * values and repaints from them. When the "Morreu" flag is on, the frame carries that name, and
 * the painter turns it into the dead state of the Mood. An empty frame paints the living enemy.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "game/art/drawn_look.h"
#include "game/art/enemy_parts.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"

namespace game::art {

namespace {

// Level 1 paints its 100 x 90 units (1.0 x 0.9 world) at 1.92 px a unit; the bigger
// levels are drawn bigger in the world, so they get more pixels too.
float scaleFor(int level) { return 1.92f * (level == 3 ? 1.3f : level == 2 ? 1.15f : 1.f); }

void paintEnemy(eng::Painter& p, EnemyFamily family, int level, bool dead) {
  Sketch k(p, scaleFor(level));
  const Mood m{level, dead};
  switch (family) {
    case EnemyFamily::Meleca: return paintMeleca(k, m);
    case EnemyFamily::Conjuntivite: return paintConjuntivite(k, m);
    case EnemyFamily::RosaPink: return paintRosaPink(k, m);
  }
}

}  // namespace

// `size` is half the width of the cross, so 9 gives a cross 18 units wide with strokes about 5
// thick.
void drawKnockedEye(Sketch& k, float x, float y, float size) {
  k.line({x - size, y - size}, {x + size, y + size}, size * 0.55f, kInk);
  k.line({x - size, y + size}, {x + size, y - size}, size * 0.55f, kInk);
}

// (x, y) is the middle of the brow and stays put as it tilts; a length of 15 reaches 7.5 to each
// side.
void drawBrow(Sketch& k, float x, float y, float len, float tiltDeg) {
  const auto d = eng::rotated({len * 0.5f, 0}, tiltDeg);
  k.line({x - d.x, y - d.y}, {x + d.x, y + d.y}, 4.2f, kInk);
}

eng::LookPtr enemy(EnemyFamily family, int level) {
  // Clamping before the key is built lets out-of-range levels share the nearest valid look.
  const int lv = std::clamp(level, 1, kEnemyLevels);
  return cachedLook(std::pair{family, lv}, [family, lv] {
    // The pixel size and the Sketch must use the same scale or the drawing would not fit its
    // image. Level 1 gives 192 x 173 and level 3 gives 250 x 225.
    const float s = scaleFor(lv);
    return std::make_shared<DrawnLook>(
        eng::Vec2{std::round(100 * s), std::round(90 * s)},
        [family, lv](eng::Painter& p, const std::string& frame) { paintEnemy(p, family, lv, frame == "Morreu"); },
        firstFlagOn({"Morreu"}));
  });
}

}  // namespace game::art
