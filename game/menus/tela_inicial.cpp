/*
 * Adds up frame time and loads the next scene at the limit.
 */
#include "game/menus/tela_inicial.h"

#include "platform/core/engine.h"

namespace game {

void TelaInicial::update() {
  tempoAtual += engine().clock().deltaTime();
  if (tempoAtual >= tempoLimite) {
    engine().scenes().load(nomeDaCena);
  } else if (const float scale = engine().clock().timeScale(); scale > 0) {
    // Game time becomes real time: 1 second left at scale 0.5 is 2.
    engine().wakeWithin((tempoLimite - tempoAtual) / scale);
  }
}

}  // namespace game
