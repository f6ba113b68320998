/*
 * Rereads the steering preference on each update and shows the arrows for 1 and the touch halves
 * for 2.
 */
#include "game/menus/setas_control.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/storage/prefs.h"

namespace game {

void SetasControl::update() {
  cont = engine().prefs().getInt(prefs::kCont);
  // A refused tilt turns 0 into 1 in cont only; the stored preference stays 0.
  if (cont == 0 && engine().input().tiltRefused()) cont = 1;
  if (eng::GameObject* arrows = Setas.get()) arrows->setActive(cont == 1);
  // Acts only on a change, so the axis is released once, as the halves hide.
  if (eng::GameObject* halves = Toque.get(); halves && halves->activeSelf() != (cont == 2)) {
    halves->setActive(cont == 2);
    // A half hidden under a finger lets go of the axis.
    if (cont != 2)
      for (const char* name : {"ToqueEsquerda", "ToqueDireita"}) engine().input().setVirtualAxis("Horizontal", name, 0);
  }
}

}  // namespace game
