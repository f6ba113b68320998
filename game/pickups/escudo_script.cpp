/*
 * Shows the shield when its pickup is touched and hides it once the run is over. The shield
 * object's active state decides: when Escudo hides it on timeout, the next update here sees that,
 * clears EstaEscudo and allows a pickup again.
 */
#include "game/pickups/escudo_script.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace game {

void Escudo_Script::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) {
    Player = p->ref();
    if (eng::GameObject* shield = p->child(1)) Escudo = shield->ref();
  }
}

void Escudo_Script::update() {
  eng::GameObject* shield = Escudo.get();
  // A missing shield counts as down here, yet onTriggerEnter still refuses the pickup without one.
  if (shield && shield->activeInHierarchy()) {
    PodePegarEscudo = false;
  } else {
    EstaEscudo = false;
    PodePegarEscudo = true;
  }
  eng::GameObject* p = Player.get();
  auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
  if (shield && control && control->GameOver) shield->setActive(false);
}

void Escudo_Script::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& pickup = other.gameObject();
  eng::GameObject* shield = Escudo.get();
  if (!pickup.compareTag(tags::kEscudao) || !PodePegarEscudo || !shield) return;
  eng::debugLog("shield picked up");
  shield->setActive(true);
  EstaEscudo = true;
  engine().destroy(&pickup);
  // A second shield touched before the next frame would otherwise be used up for nothing.
  PodePegarEscudo = false;
}

}  // namespace game
