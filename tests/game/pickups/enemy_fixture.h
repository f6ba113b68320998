#pragma once
#include "game/art/looks.h"
#include "game/run/real_run.h"

namespace testsupport {

// Enemies from the real templates in the real run, beside the real edge markers, with the
// character held still at the start.
struct EnemyRun {
  RealRun run;

  EnemyRun();
  eng::GameObject* place(game::art::EnemyFamily family, int level, eng::Vec3 at);
  // +1 moving right, -1 left, 0 still, over the next few frames.
  int direction(eng::GameObject* enemy);
  // A bullet-like object: tagged "Btiro", on a kinematic body, flying up through `at`.
  eng::GameObject* shoot(eng::Vec2 at);
  int deathSounds() const;
};

}  // namespace testsupport
