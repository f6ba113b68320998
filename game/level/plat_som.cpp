/*
 * Caches the effects setting and the character's body every frame, so the trigger handler only has
 * to test them. The handler then plays the object's own sound source.
 */
#include "game/level/plat_som.h"

#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"

namespace game {

void Plat_Som::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
  // The first frame's physics steps come before its update: they need the body and the
  // setting already.
  update();
}

void Plat_Som::update() {
  Efc = engine().prefs().getInt(prefs::kEfc);
  eng::GameObject* p = Player.get();
  eng::Rigidbody* body = p ? p->getComponent<eng::Rigidbody>() : nullptr;
  // Cleared when the player or its body is gone, which keeps the handler silent.
  rb = body ? p->refTo(body) : eng::Ref<eng::Rigidbody>();
}

void Plat_Som::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag(tags::kBody)) return;
  eng::Rigidbody* body = rb.get();
  // A body at rest or moving up makes no sound.
  if (!body || !(body->velocity().y < 0) || Efc != 0) return;
  if (auto* sound = gameObject().getComponent<eng::SoundSource>()) sound->play();
}

}  // namespace game
