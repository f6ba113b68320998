#pragma once
#include "game/art/colors.h"
#include "game/art/sketch.h"

namespace game::art {

// Enemy units: a 100 x 90 box whatever the level; bigger levels paint at a larger scale.
inline constexpr float kEnemyOutline = 3.2f;

// How far along an enemy is: its level (1..3) and whether it has been beaten.
struct Mood {
  int level = 1;
  bool dead = false;
  // Every colour goes through here, so a beaten enemy greys out as a whole.
  eng::Color operator()(eng::Color c) const { return dead ? greyed(c, 0.85f) : c; }
  // 0 at level 1, 1 at level 3.
  float meanness() const { return static_cast<float>(level - 1) * 0.5f; }
};

void paintMeleca(Sketch& k, const Mood& m);
void paintConjuntivite(Sketch& k, const Mood& m);
void paintRosaPink(Sketch& k, const Mood& m);

// Shared faces: the knocked-out eye and the angry brow.
void drawKnockedEye(Sketch& k, float x, float y, float size);
void drawBrow(Sketch& k, float x, float y, float len, float tiltDeg);

}  // namespace game::art
