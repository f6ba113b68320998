#pragma once
#include "game/pickups/enemy_patrol.h"

namespace eng {
class CircleCollider;
}

namespace game {

// The Conjuntivite enemies: a round eye, so a circle collider, setting off to the right.
class OlhoLv00 final : public EnemyPatrol<eng::CircleCollider, true> {};

}  // namespace game
