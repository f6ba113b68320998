#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vec.h"

class b2Body;

namespace eng {

class Physics;
class Collider;

enum class BodyType { Dynamic, Kinematic, Static };

// A physics body for its object and the colliders in its subtree that have no nearer body.
// The fields are configured before creation and may change later: a step picks them up.
class Rigidbody : public Component, public TransformListener {
 public:
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  bool fixedRotation = true;

  ~Rigidbody() override;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // An instant velocity change of impulse / mass, for kinematic bodies too.
  void addImpulse(Vec2 impulse);

  void onCreate() override;
  void onDestroy() override;
  void onActiveInHierarchyChanged(bool active) override;
  void transformSet() override;

 private:
  friend class Physics;
  friend class Collider;
  void applySettings();
  void refreshMass();
  void release(Collider* c);
  bool wantsEnabled() const;
  void resetInterpolation();

  Physics* physics_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider*> colliders_;
  Vec2 velocity_{};  // while there is no body
  Vec2 previous_{}, current_{};
  BodyType appliedType_ = BodyType::Dynamic;
  float appliedMass_ = 1;
  float appliedGravityScale_ = 1;
  bool appliedFixedRotation_ = true;
};

}  // namespace eng
