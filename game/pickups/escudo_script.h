#pragma once
#include "platform/core/component.h"

namespace game {

// The character's shield state. The shield itself comes later; until then it is never up.
class Escudo_Script : public eng::Component {
 public:
  bool EstaEscudo = false;
};

}  // namespace game
