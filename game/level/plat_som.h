#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class Rigidbody;
}

namespace game {

// The sounding platform: plays its sound each time the character lands on it.
class Plat_Som : public eng::Component {
 private:
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::Rigidbody> rb;  // the character's body

 public:
  int Efc = 0;  // the effects setting read this frame: 0 on, 1 off

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
