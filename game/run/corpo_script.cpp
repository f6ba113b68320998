/*
 * Turns trigger contacts into the death flag that ControlPlayer copies every frame. Each update
 * refreshes the shield state from the character, and a contact is judged by the last copy taken.
 */
#include "game/run/corpo_script.h"

#include "game/pickups/escudo_script.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/state/ajustes.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/storage/prefs.h"
#include "platform/physics/collider.h"

namespace game {

void Corpo_Script::onCreate() {
  GaO = false;
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
}

void Corpo_Script::update() {
  if (eng::GameObject* p = Player.get())
    if (auto* shield = p->getComponent<Escudo_Script>()) estaEscudo = shield->EstaEscudo;
}

void Corpo_Script::switchOffPlayerBox() {
  if (eng::GameObject* p = Player.get())
    if (auto* box = p->getComponent<eng::BoxCollider>()) box->setEnabled(false);
}

void Corpo_Script::onTriggerEnter(eng::Collider& other) {
  const eng::GameObject& o = other.gameObject();
  if (o.compareTag(tags::kEnemy) && !estaEscudo) {
    switchOffPlayerBox();
    // GaO is tested before it is set, so a second enemy contact does not buzz again.
    if (!GaO && ajustes::vibracao(engine().prefs())) engine().input().vibrate(ControlPlayer::kHitBuzzMs);
    GaO = true;
  }
  // The shield is not consulted here and GaO stays as it was: ControlPlayer ends the run from its
  // own trigger with this tag.
  if (o.compareTag(tags::kDestroyer)) switchOffPlayerBox();
}

}  // namespace game
