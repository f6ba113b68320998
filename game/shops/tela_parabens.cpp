/*
 * Hides the configured object, and does nothing when the reference yields none.
 */
#include "game/shops/tela_parabens.h"

namespace game {

void TelaParabens::DesativarTela() {
  if (eng::GameObject* notice = TelaCon.get()) notice->setActive(false);
}

}  // namespace game
