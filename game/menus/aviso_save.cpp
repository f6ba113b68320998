/*
 * Polls the storage's failure flag every frame and shows or hides the separate notice panel to
 * match.
 */
#include "game/menus/aviso_save.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "platform/storage/storage.h"

namespace game {

const char* AvisoSave::caption(bool portuguese) {
  return portuguese ? "Não foi possível salvar. Tentando de novo." : "Saving failed. Trying again.";
}

// Sets the panel's visibility at once, without waiting for the first update.
void AvisoSave::start() { update(); }

void AvisoSave::update() {
  eng::GameObject* notice = painel.get();
  if (!notice) return;
  const bool failing = engine().storage().failing();
  notice->setActive(failing);
  // A hidden notice needs no caption; it is written again on the frame that shows it.
  if (!failing) return;
  // The language can change on this screen, so the caption follows it.
  if (eng::Label* l = texto.get()) l->text = caption(engine().prefs().getInt(prefs::kIdioma) == 0);
}

}  // namespace game
