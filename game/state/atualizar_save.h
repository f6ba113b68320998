#pragma once
#include "platform/core/component.h"

namespace game {

// Holds the test action that fills the wallet, for trying the shops out.
class AtualizarSave : public eng::Component {
 public:
  // Button action: 10000 coins more, saved at once.
  void AddMoedaTeste();
};

}  // namespace game
