/*
 * Holds the chosen language in idioma, loaded from the preference on creation and written back by
 * both setters. The setters touch no flag themselves: the next update shows the pair that matches
 * idioma.
 */
#include "game/menus/idiomas.h"

#include "game/menus/pairs.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {

void Idiomas::onCreate() { loadPrefs(); }

// Any other value leaves the flags as they were: the game never writes one.
void Idiomas::update() {
  if (idioma == 0) {
    showPair(PtbrOn, UsaOff, PtbrOff, Usaon);
  } else if (idioma == 1) {
    showPair(Usaon, PtbrOff, UsaOff, PtbrOn);
  }
}

void Idiomas::SetPtBr() {
  // Tapping the language already chosen logs nothing but still saves.
  if (idioma != 0) eng::debugLog("setting: language Portuguese");
  idioma = 0;
  savePrefs();
}

void Idiomas::SetIng() {
  if (idioma != 1) eng::debugLog("setting: language English");
  idioma = 1;
  savePrefs();
}

void Idiomas::loadPrefs() { idioma = engine().prefs().getInt(prefs::kIdioma); }

void Idiomas::savePrefs() { engine().prefs().setInt(prefs::kIdioma, idioma); }

}  // namespace game
