#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// On the character: takes a shield pickup ("Escudao") while the shield is down and tells
// the body whether the shield is up.
class Escudo_Script : public eng::Component {
 private:
  eng::Ref<eng::GameObject> Escudo;  // child 1 of the character: the shield object
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> Inimigo;

 public:
  bool EstaEscudo = false;       // the shield is up; read by the body's death rule
  bool PodePegarEscudo = true;   // the shield is down, so a pickup may be taken

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
