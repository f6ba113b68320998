/*
 * Sets the shot volume on creation and again on each update, so a changed setting reaches a bullet
 * in flight. The body gets its velocity once, in start, and update compares heights with the
 * character.
 */
#include "game/pickups/bullet.h"

#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"

namespace game {

void Bullet::setShotVolume() {
  Efc = engine().prefs().getInt(prefs::kEfc);
  if (auto* shot = gameObject().getComponent<eng::SoundSource>()) shot->setVolume(Efc == 1 ? 0.0f : kVolume);
}

void Bullet::onCreate() { setShotVolume(); }

void Bullet::start() {
  rb = gameObject().getComponent<eng::Rigidbody>();
  if (rb) rb->setVelocity({0, speed});
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
}

void Bullet::update() {
  setShotVolume();
  eng::GameObject* p = Player.get();
  // With the character at 20, the bullet goes once above 25.
  if (p && gameObject().position().y > p->position().y + kReach) engine().destroy(&gameObject());
}

}  // namespace game
