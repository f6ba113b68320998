#pragma once
#include "platform/core/component.h"

namespace game {

// The run's coin counter, on the character's body.
class Coins_Scripts : public eng::Component {
 public:
  int moedasAtual = 0;  // coins picked up in this run
};

}  // namespace game
