#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// The congratulations notice shown after a rewarded video; it stays until its own
// close button hides it.
class TelaParabens : public eng::Component {
 public:
  eng::Ref<eng::GameObject> TelaCon;  // configured: the notice itself

  void DesativarTela();
};

}  // namespace game
