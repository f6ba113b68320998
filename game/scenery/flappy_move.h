#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace game {

// Keeps a decor object gliding sideways at one speed: its velocity is set every frame,
// so no knock can slow it down or send it off course.
class Flappy_Move : public eng::Component {
 private:
  eng::Ref<eng::Rigidbody> rb;

 public:
  float moveSpeed = 2;  // units per second; negative moves left

 private:
  bool estaIndoDireita = false;  // nothing reads it

 public:
  void start() override;
  void update() override;
};

}  // namespace game
