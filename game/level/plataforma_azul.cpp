/*
 * Drives the body sideways from a single direction flag: update turns the flag into a velocity
 * every frame, and the edge triggers set it.
 */
#include "game/level/plataforma_azul.h"

#include "game/run/tags.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

void PlataformaAzul::start() {
  eng::GameObject& o = gameObject();
  if (auto* body = o.getComponent<eng::Rigidbody>()) rb = o.refTo(body);
  if (auto* box = o.getComponent<eng::BoxCollider>()) bx2d = o.refTo(box);
}

void PlataformaAzul::update() {
  // Forcing the vertical speed to 0 keeps the platform at the height it was placed.
  if (eng::Rigidbody* body = rb.get()) body->setVelocity({estaIndoDireita ? moveSpeed : -moveSpeed, 0});
}

void PlataformaAzul::onTriggerEnter(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  // Each marker sets a fixed direction instead of flipping the current one, so touching the same
  // marker twice still sends the platform back inward.
  if (o.compareTag(tags::kLimiteD))
    estaIndoDireita = false;
  else if (o.compareTag(tags::kLimiteE))
    estaIndoDireita = true;
}

}  // namespace game
