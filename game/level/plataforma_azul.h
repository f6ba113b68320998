#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Rigidbody;
class BoxCollider;
}  // namespace eng

namespace game {

// The moving platform: slides sideways at a constant speed and turns at the edge markers.
class PlataformaAzul : public eng::Component {
 private:
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::BoxCollider> bx2d;

 public:
  float moveSpeed = 2;  // world units per second

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  bool estaIndoDireita = false;  // a new platform sets off to the left
};

}  // namespace game
