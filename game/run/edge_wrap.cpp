/*
 * Moves the character to the opposite side when it enters an edge area, keeping its height;
 * objects with another tag are left where they are.
 */
#include "game/run/edge_wrap.h"

#include "game/run/tags.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace game {

void Esquerda::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (o.compareTag(tags::kPlay)) o.setPosition({3.13f, o.position().y, -2.9f});
}

void Direita::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (o.compareTag(tags::kPlay)) o.setPosition({-2.9f, o.position().y, 3.13f});
}

}  // namespace game
