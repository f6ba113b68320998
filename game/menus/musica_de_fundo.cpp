/*
 * Each update looks at the active scene first: a listed one stops the tune and returns. Elsewhere
 * the volume follows the music preference, and a stopped tune is started.
 */
#include "game/menus/musica_de_fundo.h"

#include <algorithm>

#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"

namespace game {

void MusicaDeFundo::update() {
  eng::SoundSource* tune = gameObject().getComponent<eng::SoundSource>();
  if (!tune) return;
  const std::string scene = engine().scenes().active().name;
  if (std::find(cenasComMusica.begin(), cenasComMusica.end(), scene) != cenasComMusica.end()) {
    if (tune->isPlaying()) tune->stop();
    return;
  }
  const int musica = engine().prefs().getInt(prefs::kMusica);
  // The first pass, with ouvido_ at -1, sets no volume and only records the value.
  if (musica != ouvido_ && ouvido_ != -1) tune->setVolume(musica == 0 ? volume : 0.0f);
  ouvido_ = musica;
  if (!tune->isPlaying()) tune->play();
}

}  // namespace game
