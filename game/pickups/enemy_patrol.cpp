#include "game/pickups/enemy_patrol.h"

#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"

namespace game {

template <class ColliderKind, bool StartsRight>
void EnemyPatrol<ColliderKind, StartsRight>::start() {
  eng::GameObject& o = gameObject();
  if (auto* body = o.getComponent<eng::Rigidbody>()) rb = o.refTo(body);
  if (auto* collider = o.getComponent<ColliderKind>()) bx2d = o.refTo(collider);
  Efec = engine().prefs().getInt(prefs::kEfc);
}

template <class ColliderKind, bool StartsRight>
void EnemyPatrol<ColliderKind, StartsRight>::update() {
  // The vertical speed is forced to 0 so the enemy keeps the height it was placed at.
  if (eng::Rigidbody* body = rb.get()) body->setVelocity({estaIndoDireita ? moveSpeed : -moveSpeed, 0});
  Efec = engine().prefs().getInt(prefs::kEfc);
}

template <class ColliderKind, bool StartsRight>
void EnemyPatrol<ColliderKind, StartsRight>::onTriggerEnter(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  // From the marker alone, whatever the current direction.
  if (o.compareTag(tags::kLimiteD))
    estaIndoDireita = false;
  else if (o.compareTag(tags::kLimiteE))
    estaIndoDireita = true;

  if (!o.compareTag(tags::kBtiro)) return;
  // With its collider off the enemy can neither kill nor be shot again while it lingers.
  if (ColliderKind* collider = bx2d.get()) collider->setEnabled(false);
  if (auto* sprite = gameObject().template getComponent<eng::Sprite>()) sprite->visible = false;
  engine().destroy(&gameObject(), kDeathDelay);
  if (Efec != 1)
    if (auto* sound = gameObject().template getComponent<eng::SoundSource>()) sound->play();
}

template class EnemyPatrol<eng::BoxCollider, false>;
template class EnemyPatrol<eng::CircleCollider, true>;

}  // namespace game
