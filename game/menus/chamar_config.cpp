/*
 * Keeps the music and effects switches as numbers, 0 for on and 1 for off, loaded at creation and
 * stored on every tap. The tap handlers change only the number and the preference; update turns
 * the numbers into the music volume and the visible half of each pair on every frame.
 */
#include "game/menus/chamar_config.h"

#include <string>

#include "game/menus/pairs.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

constexpr float kMusicOn = 0.5f;
constexpr float kMusicAfterRun = 0.2f;

// Said when a switch changes what it stores; tapping the lit side again says nothing.
void logSwitch(const char* which, int before, int after) {
  if (before != after) eng::debugLog(std::string("setting: ") + which + (after == 0 ? " on" : " off"));
}

}  // namespace

void ChamarConfig::onCreate() {
  LoadPrefs();
  Efects = engine().prefs().getInt(prefs::kEfc);
  // Both handles are taken once; update compares them to tell whether this panel belongs to the
  // run's scene.
  cenaAtual = engine().scenes().active();
  Jogo = engine().scenes().byName("Jogo");
}

void ChamarConfig::update() {
  eng::GameObject* player = engine().findWithTag(tags::kPlay);
  Player = player ? player->ref() : eng::Ref<eng::GameObject>{};
  eng::SoundSource* music = gameObject().getComponent<eng::SoundSource>();
  // A stored value other than 0 or 1 matches no branch: volume and pairs stay as they are.
  if (Musica == 0) {
    if (music) music->setVolume(kMusicOn);
    showOne(musica0, musica1);
  }
  if (Musica == 1) {
    if (music) music->setVolume(0);
    showOne(musica1, musica0);
  }
  if (cenaAtual.valid() && cenaAtual == Jogo) {
    const ControlPlayer* control = player ? player->getComponent<ControlPlayer>() : nullptr;
    // Must come after the branches above: with music on they set 0.5 again every frame, and this
    // then lowers it to 0.2. Music switched off stays at 0.
    if (control && control->GameOver && Musica != 1 && music) music->setVolume(kMusicAfterRun);
  }
  if (Efects == 0) showOne(Efc0, Efc1);
  if (Efects == 1) showOne(Efc1, Efc0);
}

void ChamarConfig::ligarSon() {
  logSwitch("music", Musica, 0);
  Musica = 0;
  SavePrefs();
}

void ChamarConfig::desligarSon() {
  logSwitch("music", Musica, 1);
  Musica = 1;
  SavePrefs();
}

void ChamarConfig::LigarEfc() {
  logSwitch("effects", Efects, 0);
  Efects = 0;
  // Stored at once because the sounding and exploding platforms read this preference, not Efects.
  engine().prefs().setInt(prefs::kEfc, 0);
}

void ChamarConfig::desligarEfc() {
  logSwitch("effects", Efects, 1);
  Efects = 1;
  engine().prefs().setInt(prefs::kEfc, 1);
}

void ChamarConfig::LoadPrefs() { Musica = engine().prefs().getInt(prefs::kMusica); }

// Covers the music key only; the effects handlers write their own key.
void ChamarConfig::SavePrefs() { engine().prefs().setInt(prefs::kMusica, Musica); }

}  // namespace game
