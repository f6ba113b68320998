/*
 * Times the shield while it is shown: update adds up the seconds, sets an animation flag past 9
 * and hides the shield at TempoLimite. The hum's volume is read from the settings again on every
 * update.
 */
#include "game/pickups/escudo.h"

#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/render/animation_flags.h"
#include "platform/storage/prefs.h"

namespace game {

void Escudo::setHumVolume() {
  Efc = engine().prefs().getInt(prefs::kEfc);
  if (auto* hum = gameObject().getComponent<eng::SoundSource>()) hum->setVolume(Efc == 1 ? 0.0f : kVolume);
}

void Escudo::onCreate() { setHumVolume(); }

// Nothing to do before creation, since onCreate sets the volume itself.
void Escudo::onActiveInHierarchyChanged(bool active) {
  // The setting may have changed while the shield was down.
  if (active && created()) setHumVolume();
}

void Escudo::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) {
    Player = p->ref();
    if (eng::GameObject* shield = p->child(1)) Escudo2 = shield->ref();
  }
  animacao = gameObject().getComponent<eng::AnimationFlags>();
}

void Escudo::update() {
  setHumVolume();
  TempoAtual += engine().clock().deltaTime();
  if (TempoAtual > 9 && animacao) animacao->set("acnd", true);
  if (TempoAtual >= static_cast<float>(TempoLimite)) {
    if (eng::GameObject* shield = Escudo2.get()) shield->setActive(false);
    // The same object is shown again later, so its next showing must count from zero.
    TempoAtual = 0;
  }
}

}  // namespace game
