#include "game/scenes/menu_music.h"

#include <chrono>
#include <future>

#include "game/art/sounds.h"
#include "game/menus/musica_de_fundo.h"
#include "game/menus/persistir.h"
#include "game/menus/tocar_musica.h"
#include "game/scenes/scene_list.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"

namespace game {

namespace {

// The tune takes longer to synthesise than the first screen to show, so it is made beside
// the game and joins its player once done; the player's own rules start it then.
class TuneWhenReady : public eng::Component {
 public:
  std::shared_future<eng::ClipPtr> tune;

  void update() override {
    if (!tune.valid() || tune.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (auto* source = gameObject().getComponent<eng::SoundSource>(); source && !source->clip) source->clip = tune.get();
    tune = {};
  }
};

std::shared_future<eng::ClipPtr> menuTune() {
#ifdef __EMSCRIPTEN__
  std::promise<eng::ClipPtr> made;  // no threads in the browser build
  made.set_value(art::sounds::menuMusic());
  static const std::shared_future<eng::ClipPtr> tune = made.get_future().share();
#else
  static const std::shared_future<eng::ClipPtr> tune = std::async(std::launch::async, art::sounds::menuMusic).share();
#endif
  return tune;
}

}  // namespace

void menuMusicPlayer(eng::Engine& e) {
  eng::GameObject& player = e.createObject(kMenuMusicPlayer);
  // First, so that a copy goes before any of its other parts wakes up.
  player.addComponent<Persistir>();
  auto& tune = player.addComponent<eng::SoundSource>();
  // Without a sound device (tests, headless runs) nothing is heard, and a run must
  // go the same way every time: the tune is there from the first frame.
  if (!e.audio().deviceOpen()) {
    tune.clip = art::sounds::menuMusic();
  } else if (const std::shared_future<eng::ClipPtr> made = menuTune();
             made.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    tune.clip = made.get();
  } else {
    player.addComponent<TuneWhenReady>().tune = made;
  }
  tune.loop = true;
  player.addComponent<TocarMusica>();
  player.addComponent<MusicaDeFundo>().cenasComMusica = {scenes::kJogo};
}

}  // namespace game
