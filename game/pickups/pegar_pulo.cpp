/*
 * Shows the carried booster when its pickup is touched, provided the last update found it hidden.
 * PuloItem counts the time and hides it again, after which update here sees it inactive and allows
 * another pickup.
 */
#include "game/pickups/pegar_pulo.h"

#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace game {

void PegarPulo::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) {
    Player = p->ref();
    if (eng::GameObject* booster = p->child(0)) Trampo = booster->ref();
  }
}

void PegarPulo::update() {
  eng::GameObject* booster = Trampo.get();
  // A missing booster gives false, so the pickup stays in the world.
  podePegarTrampo = booster && !booster->activeInHierarchy();
  if (TempoAtual >= static_cast<float>(TempoLimite)) {
    if (booster) booster->setActive(false);
    TempoAtual = 0;
  }
}

void PegarPulo::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& pickup = other.gameObject();
  eng::GameObject* booster = Trampo.get();
  if (!pickup.compareTag(tags::kTramp) || !podePegarTrampo || !booster) return;
  eng::debugLog("booster picked up");
  booster->setActive(true);
  engine().destroy(&pickup);
  // A second booster touched before the next frame would otherwise be used up for nothing.
  podePegarTrampo = false;
}

}  // namespace game
