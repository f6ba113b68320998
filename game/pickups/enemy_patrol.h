#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Rigidbody;
}

namespace game {

// The patrol every enemy shares: sideways at a constant speed, turned by the edge markers,
// killed by a bullet. The enemy kinds differ only in their collider and the way they set off.
template <class ColliderKind, bool StartsRight>
class EnemyPatrol : public eng::Component {
 public:
  static constexpr float kDeathDelay = 2.0f;  // seconds a shot enemy lingers for its sound

 private:
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<ColliderKind> bx2d;

 public:
  float moveSpeed = 2;  // world units per second

 private:
  bool estaIndoDireita = StartsRight;

 public:
  int Efec = 0;  // the effects setting ("Efc") read this frame: 1 mutes the death

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
