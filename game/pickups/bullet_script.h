#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// On the character: takes a gun pickup ("TitoIco") while the gun is hidden.
class Bullet_Script : public eng::Component {
 private:
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> Tiro;  // child 3 of the character: the gun object
  bool PodePegarTiro = true;

 public:
  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
