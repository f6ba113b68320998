#include "game/pickups/pulo_item.h"

#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/prefs.h"

namespace game {

void PuloItem::AddForceUp() {
  if (eng::Rigidbody* body = rb.get()) body->addImpulse({0, 20});
}

void PuloItem::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) {
    Player = p->ref();
    if (auto* body = p->getComponent<eng::Rigidbody>()) rb = p->refTo(body);
  }
  if (eng::GameObject* b = engine().findWithTag(tags::kBody)) corpo = b->ref();
}

// The booster's contact reaches the character's own controller after this component, and
// the controller bounces only a character that is not already rising. Kicking inside the
// contact would hide the landing from it, so the kick waits for the next fixed step or
// frame, whichever comes first; nothing moves in between.
void PuloItem::payKick() {
  if (!kickOwed) return;
  kickOwed = false;
  AddForceUp();
}

void PuloItem::readKilled() {
  eng::GameObject* body = corpo.get();
  auto* cs = body ? body->getComponent<Corpo_Script>() : nullptr;
  Go = cs && cs->GaO;
  if (Go)
    if (auto* box = gameObject().getComponent<eng::BoxCollider>()) box->setEnabled(false);
}

void PuloItem::fixedUpdate() {
  payKick();
  // A killed character must fall through: the booster must not hold it up in a later
  // step of the same frame.
  readKilled();
}

void PuloItem::update() {
  payKick();
  eng::GameObject* p = Player.get();
  trump = p && p->child(0) ? p->child(0)->ref() : eng::Ref<eng::GameObject>();
  eng::Rigidbody* body = rb.get();
  podePular = body && body->velocity().y < 0;
  TempoAtual += engine().clock().deltaTime();
  if (TempoAtual >= static_cast<float>(TempoLimite)) {
    if (eng::GameObject* booster = trump.get()) booster->setActive(false);
    TempoAtual = 0;
  }
  Efec = engine().prefs().getInt(prefs::kEfc);
  readKilled();
}

void PuloItem::onCollisionEnter(const eng::Collision& contact) {
  if (!contact.other || !contact.other->compareTag(tags::kPlat) || !podePular) return;
  readKilled();
  if (Go) return;
  eng::debugLog("booster kick");
  kickOwed = true;
  if (Efec != 1)
    if (auto* sound = gameObject().getComponent<eng::SoundSource>()) sound->play();
}

}  // namespace game
