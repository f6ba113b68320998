/*
 * Counts one coin per trigger contact with an object carrying the coin tag, leaving the coin's
 * removal to Coin_Sound.
 */
#include "game/pickups/coins_scripts.h"

#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

void Coins_Scripts::onCreate() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
}

void Coins_Scripts::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().compareTag(tags::kCoins)) ++moedasAtual;
}

}  // namespace game
