#pragma once
#include "game/pickups/enemy_patrol.h"

namespace eng {
class BoxCollider;
}

namespace game {

// The RosaPink enemies: a box collider, setting off to the left.
class AlienLv00 final : public EnemyPatrol<eng::BoxCollider, false> {};

}  // namespace game
