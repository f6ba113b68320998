/*
 * Advances a backdrop texture in fixed steps while the character rises; without the character or
 * its body the speed stays 0.
 */
#include "game/scenery/cena02_move.h"

#include "game/run/tags.h"
#include "game/state/ajustes.h"
#include "platform/core/engine.h"

namespace game {

void Cena02_Move::start() {
  eng::GameObject* p = engine().findWithTag(tags::kPlay);
  if (!p) return;
  Player = p->ref();
  if (auto* body = p->getComponent<eng::Rigidbody>()) rb = p->refTo(body);
  target = p->position();
}

void Cena02_Move::fixedUpdate() {
  float s = 0;
  eng::Rigidbody* body = rb.get();
  eng::GameObject* p = Player.get();
  // With Ts2 at 12, this object must itself be above 12 before the texture advances again, and Ts2
  // then takes the character's current height.
  if (body && p && body->velocity().y > 0 && gameObject().position().y > Ts2) {
    Ts2 = p->position().y;
    s = kScrollSpeed;
  }
  // Reduced motion: the far scenery stays put.
  if (ajustes::movimentoReduzido(engine().prefs())) s = 0;
  speed = s;
  if (eng::Sprite* backdrop = mr.get()) backdrop->textureOffset.y += speed * engine().clock().deltaTime();
}

}  // namespace game
