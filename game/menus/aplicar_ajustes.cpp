/*
 * Copies the stored settings to the renderer and the input without keeping any state of its own.
 */
#include "game/menus/aplicar_ajustes.h"

#include "game/state/ajustes.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"

namespace game {

void AplicarAjustes::apply() {
  const eng::Prefs& prefs = engine().prefs();
  // Writing 1.0 when large text is off is what undoes an earlier enlargement.
  engine().renderer().setTextScale(ajustes::textoGrande(prefs) ? ajustes::kTextoGrandeEscala : 1.0f);
  engine().input().setSteeringKeys(ajustes::tecla(prefs, -1), ajustes::tecla(prefs, 1));
}

}  // namespace game
