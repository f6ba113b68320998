#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Shows the on-screen arrows of the run while the chosen steering is by arrows, or while
// tilting is impossible because the player refused the motion sensor.
class SetasControl : public eng::Component {
 public:
  int cont = 0;
  eng::Ref<eng::GameObject> Setas;  // configured: the group holding both arrow buttons

  void update() override;
};

}  // namespace game
