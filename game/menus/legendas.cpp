/*
 * Both start and update go through apply, which rereads the language and rewrites each label in
 * textos that resolves.
 */
#include "game/menus/legendas.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {

void Legendas::start() { apply(); }

void Legendas::update() {
  if (todoQuadro) apply();
}

void Legendas::apply() {
  // Any value but 0 gives English.
  const bool portugues = engine().prefs().getInt(prefs::kIdioma) == 0;
  for (const Texto& t : textos)
    if (eng::Label* l = t.label.get()) l->text = portugues ? t.portugues : t.english;
}

}  // namespace game
