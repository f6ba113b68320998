/*
 * Finds the object's Rigidbody once in start; without one, rb stays empty and update does nothing.
 */
#include "game/scenery/flappy_move.h"

namespace game {

void Flappy_Move::start() {
  if (auto* body = gameObject().getComponent<eng::Rigidbody>()) rb = gameObject().refTo(body);
  (void)estaIndoDireita;
}

void Flappy_Move::update() {
  if (eng::Rigidbody* body = rb.get()) body->setVelocity({moveSpeed, 0});
}

}  // namespace game
