/*
 * Switches pages by hiding the whole list first, then activating the requested page if it is
 * listed.
 */
#include "game/shops/chamar_cenario.h"

#include "platform/core/game_object.h"

namespace game {

void ChamarCenario::Desativar(eng::GameObject* Cena) {
  for (const auto& page : CenaC)
    if (eng::GameObject* p = page.get()) p->setActive(false);
  for (const auto& page : CenaC)
    if (Cena && page.get() == Cena) Cena->setActive(true);
}

}  // namespace game
