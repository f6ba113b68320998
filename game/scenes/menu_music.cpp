#include "game/scenes/menu_music.h"

#include <chrono>

#include "game/art/sounds.h"
#include "game/menus/musica_de_fundo.h"
#include "game/menus/persistir.h"
#include "game/menus/tocar_musica.h"
#include "game/scenes/run_tune.h"
#include "game/scenes/scene_list.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "platform/core/threads.h"

namespace game {

namespace {

// Without threads the tune is made this much per frame, a note at a time: the splash keeps
// its pace, and its three seconds are time enough for the whole tune.
constexpr std::chrono::milliseconds kSliceBudget{6};

// The tune takes longer to synthesise than the first screen to show, so it is made beside
// the game and joins its player once done; the player's own rules start it then.
// It begins once the first frame is up, so it never takes a core from that frame's painting.
bool menuTuneBegun = false;

eng::SideWork& menuTune() {
  static eng::SideWork work(art::sounds::makeMenuMusicSlice);
  menuTuneBegun = true;
  return work;
}

class TuneWhenReady : public eng::Component {
 public:
  void update() override {
    // The first update comes before the first frame is drawn.
    if (!waited_) {
      waited_ = true;
      return;
    }
    if (joined_ || !menuTune().advance(kSliceBudget)) return;
    if (auto* source = gameObject().getComponent<eng::SoundSource>(); source && !source->clip)
      source->clip = art::sounds::menuMusic();
    joined_ = true;
    startMakingRunTune();
  }

 private:
  bool waited_ = false;
  bool joined_ = false;
};

}  // namespace

void menuMusicPlayer(eng::Engine& e) {
  eng::GameObject& player = e.createObject(kMenuMusicPlayer);
  // First, so that a copy goes before any of its other parts wakes up.
  player.addComponent<Persistir>();
  auto& tune = player.addComponent<eng::SoundSource>();
  // Without a sound device (tests, headless runs) a run must go the same way every time:
  // the tune is there from the first frame, a silent stand-in unless the mix is recorded.
  if (tunesUnheard(e)) {
    static const eng::ClipPtr standIn = unheardTune("menuMusic");
    tune.clip = standIn;
  } else if (!e.audio().deviceOpen()) {
    tune.clip = art::sounds::menuMusic();
  } else if (menuTuneBegun && menuTune().advance(std::chrono::microseconds(0))) {
    tune.clip = art::sounds::menuMusic();
    startMakingRunTune();
  } else {
    player.addComponent<TuneWhenReady>();
  }
  tune.loop = true;
  player.addComponent<TocarMusica>();
  player.addComponent<MusicaDeFundo>().cenasComMusica = {scenes::kJogo};
}

}  // namespace game
