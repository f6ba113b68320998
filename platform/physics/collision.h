#pragma once
#include "platform/core/vec.h"

namespace eng {

class GameObject;
class Collider;

// One side's view of a physical collision that began.
struct Collision {
  GameObject* other = nullptr;        // the other collider's object
  Collider* otherCollider = nullptr;
  Collider* collider = nullptr;       // ours
  Vec2 relativeVelocity;              // our body's velocity minus the other's, as solved by the step
  Vec2 normal;                        // from the other collider towards ours: up when we land on a floor
};

}  // namespace eng
