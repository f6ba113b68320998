#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class AnimationFlags;
}

namespace game {

// On the shield object (child 1 of the character): counts its twelve seconds, switches it
// to its ending look for the last three and keeps its hum at the effects setting.
//
// It sits before the shield's sound source, so the hum starts at the right volume each
// time the shield is shown.
class Escudo : public eng::Component {
 public:
  float TempoAtual = 0;  // seconds shown

 private:
  int TempoLimite = 12;
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> Escudo2;  // child 1 of the character: this object
  eng::AnimationFlags* animacao = nullptr;

 public:
  int Efc = 0;  // "Efc" as read this frame

  static constexpr float kVolume = 0.3f;

  void onCreate() override;
  void start() override;
  void update() override;
  void onActiveInHierarchyChanged(bool active) override;

 private:
  void setHumVolume();
};

}  // namespace game
