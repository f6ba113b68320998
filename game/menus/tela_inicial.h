#pragma once
#include <string>

#include "platform/core/component.h"

namespace game {

// The splash screen's timer: after `tempoLimite` seconds it moves on to `nomeDaCena`.
class TelaInicial : public eng::Component {
 public:
  float tempoAtual = 0;
  float tempoLimite = 3.1f;
  std::string nomeDaCena;  // configured

  void update() override;
};

}  // namespace game
