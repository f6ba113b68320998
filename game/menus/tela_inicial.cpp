#include "game/menus/tela_inicial.h"

#include "platform/core/engine.h"

namespace game {

void TelaInicial::update() {
  tempoAtual += engine().clock().deltaTime();
  if (tempoAtual >= tempoLimite) engine().scenes().load(nomeDaCena);
}

}  // namespace game
