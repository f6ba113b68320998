/*
 * Reads the language once in start and writes the three pack names, skipping a label that does not
 * resolve.
 */
#include "game/menus/idioma_rubis.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {

void IdiomaRubis::start() {
  IdiomaSelecionado = engine().prefs().getInt(prefs::kIdioma);
  // Only 0 selects Portuguese; 1 or any other number gives English.
  const bool pt = IdiomaSelecionado == 0;
  if (eng::Label* l = Rpequeno.get()) l->text = pt ? "Rubi Pequeno" : "Small Ruby";
  if (eng::Label* l = Rmedio.get()) l->text = pt ? "Balde de Rubis" : "Ruby Bucket";
  if (eng::Label* l = Rgrande.get()) l->text = pt ? "Cofre de Rubis" : "Ruby Safe";
}

}  // namespace game
