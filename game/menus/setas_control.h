#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Shows the on-screen arrows of the run while the chosen steering is by arrows, or while
// tilting is impossible because the player refused the motion sensor; and the halves of
// the screen that steer while the chosen steering is by touch.
class SetasControl : public eng::Component {
 public:
  int cont = 0;
  eng::Ref<eng::GameObject> Setas;  // configured: the group holding both arrow buttons
  eng::Ref<eng::GameObject> Toque;  // configured: the group holding the two halves

  void update() override;
};

}  // namespace game
