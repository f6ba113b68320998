/*
 * Reads the language once at start and hands all the panel labels to applyCaptions in a single
 * list.
 */
#include "game/menus/idioma_game.h"

#include "game/menus/captions.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"

namespace game {

void IdiomaGame::start() {
  IdiomaSelecionado = engine().prefs().getInt(prefs::kIdioma);
  // Each Caption holds its label by reference and the list lasts only for this call, so
  // applyCaptions has to finish with it before returning.
  applyCaptions(IdiomaSelecionado, {
                                       {pausado, "Pausado", "Paused"},
                                       {musica, "Musica", "Music"},
                                       {efeitos, "Efeitos", "Effects"},
                                       {anuncio, "Assista ao anúncio", "Watch The Ad"},
                                       {parabens, "Parabéns", "Congratulations"},
                                       {controls, "Controles", "Controls"},
                                   });
}

}  // namespace game
