#include "game/scenes/menu_music.h"

#include "game/art/sounds.h"
#include "game/menus/musica_de_fundo.h"
#include "game/menus/persistir.h"
#include "game/menus/tocar_musica.h"
#include "game/scenes/scene_list.h"
#include "platform/audio/sound_source.h"

namespace game {

void menuMusicPlayer(eng::Engine& e) {
  eng::GameObject& player = e.createObject(kMenuMusicPlayer);
  // First, so that a copy goes before any of its other parts wakes up.
  player.addComponent<Persistir>();
  auto& tune = player.addComponent<eng::SoundSource>();
  // The tune streams: it is made while it plays, a little ahead of the sound card, so it is
  // there from the first frame and costs nothing where nothing hears it.
  tune.clip = art::sounds::menuMusic();
  tune.loop = true;
  player.addComponent<TocarMusica>();
  player.addComponent<MusicaDeFundo>().cenasComMusica = {scenes::kJogo};
}

}  // namespace game
