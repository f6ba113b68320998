#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace eng {
class AnimationFlags;
}

namespace game {

// The character's body area: decides whether an enemy has killed the character.
class Corpo_Script : public eng::Component {
 public:
  bool GaO = false;         // killed by an enemy; never cleared
  bool estaEscudo = false;  // the shield is up (copied every frame)

  void onCreate() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void switchOffPlayerBox();

  eng::Ref<eng::GameObject> Player;
  eng::AnimationFlags* anime = nullptr;
};

}  // namespace game
