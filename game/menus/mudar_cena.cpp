#include "game/menus/mudar_cena.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {

void MudarCena::ChangeS() { engine().scenes().load(nomeDaCena); }

void MudarCena::CenaLoRubis() {
  // The load takes effect after this frame, so the flag is there before the next scene's
  // components are created.
  engine().scenes().load(nomeDaCena);
  engine().prefs().setInt(prefs::kRubiAct, 1);
}

void MudarCena::VolarC() {
  const int previous = engine().scenes().active().buildIndex - 1;
  if (previous < 0) {
    eng::debugLog("VolarC: no scene before build index 0");
    return;
  }
  engine().scenes().load(previous);
}

}  // namespace game
