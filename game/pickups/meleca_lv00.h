#pragma once
#include "game/pickups/enemy_patrol.h"

namespace eng {
class BoxCollider;
}

namespace game {

// The Meleca enemies: a box collider, setting off to the left.
class MelecaLv00 final : public EnemyPatrol<eng::BoxCollider, false> {};

}  // namespace game
