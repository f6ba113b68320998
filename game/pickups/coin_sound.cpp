#include "game/pickups/coin_sound.h"

#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"

namespace game {

// Read on creation too: a coin can be touched before its first frame.
void Coin_Sound::onCreate() { Efc = engine().prefs().getInt(prefs::kEfc); }

void Coin_Sound::update() {
  switchOffIfDue();
  Efc = engine().prefs().getInt(prefs::kEfc);
}

void Coin_Sound::fixedUpdate() { switchOffIfDue(); }

// The engine tells the two sides of a contact one after the other and drops the rest
// once a collider is off. Switching off inside the contact could keep the body from
// counting this coin, so it waits for the next fixed step or frame; no new contact can
// begin before then.
void Coin_Sound::switchOffIfDue() {
  if (!switchOffDue) return;
  switchOffDue = false;
  if (auto* circle = gameObject().getComponent<eng::CircleCollider>()) circle->setEnabled(false);
}

void Coin_Sound::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag(tags::kBody) || switchOffDue) return;
  if (Efc == 0)
    if (auto* chime = gameObject().getComponent<eng::SoundSource>()) chime->play();
  if (auto* sprite = gameObject().getComponent<eng::Sprite>()) sprite->visible = false;
  switchOffDue = true;
  engine().destroy(&gameObject(), kLinger);
}

}  // namespace game
