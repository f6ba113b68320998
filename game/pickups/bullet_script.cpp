#include "game/pickups/bullet_script.h"

#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

void Bullet_Script::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) {
    Player = p->ref();
    if (eng::GameObject* gun = p->child(3)) Tiro = gun->ref();
  }
}

void Bullet_Script::update() {
  eng::GameObject* gun = Tiro.get();
  PodePegarTiro = gun && !gun->activeInHierarchy();
}

void Bullet_Script::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& pickup = other.gameObject();
  eng::GameObject* gun = Tiro.get();
  if (!pickup.compareTag(tags::kTitoIco) || !PodePegarTiro || !gun) return;
  engine().destroy(&pickup);
  gun->setActive(true);
  // A second gun touched before the next frame would otherwise be used up for nothing.
  PodePegarTiro = false;
}

}  // namespace game
