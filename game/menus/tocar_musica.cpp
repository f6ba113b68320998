/*
 * Reads the music preference once in start: 0 sets the source to 0.3, any other value silences it.
 */
#include "game/menus/tocar_musica.h"

#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"

namespace game {

void TocarMusica::start() {
  Music = engine().prefs().getInt(prefs::kMusica);
  if (auto* music = gameObject().getComponent<eng::SoundSource>()) music->setVolume(Music == 0 ? 0.3f : 0.0f);
}

}  // namespace game
