/*
 * Reads the language preference on each update and hands it to applyCaptions with six rows: a
 * label, its Portuguese text and its English text. A further caption needs a Ref in the header and
 * a row here.
 */
#include "game/menus/idioma_inicio.h"

#include "game/menus/captions.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"

namespace game {

void IdiomaInicio::update() {
  idiomaSelecionado = engine().prefs().getInt(prefs::kIdioma);
  applyCaptions(idiomaSelecionado, {
                                       {musica, "Música", "Music"},
                                       {efeitos, "Efeitos", "Effects"},
                                       {confg, "Configurações", "Settings"},
                                       {controles, "Controles", "Controls"},
                                       {idioma, "idioma", "Language"},
                                       {Redes, "Siga-nos nas redes sociais", "Follow us on social media"},
                                   });
}

}  // namespace game
