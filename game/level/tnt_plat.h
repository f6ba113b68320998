#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class Rigidbody;
class AnimationFlags;
}  // namespace eng

namespace game {

// The exploding platform: the first landing sets it off, and two seconds later it is gone
// with whatever it carries. Until then it bounces the character like any platform.
class Tnt_Plat : public eng::Component {
 public:
  static constexpr float kFuse = 2.0f;  // seconds from the first landing to removal

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Ref<eng::GameObject> PlatTnt;
  eng::Ref<eng::GameObject> Tnt;
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::Rigidbody> rb;  // the character's body
  eng::Ref<eng::AnimationFlags> anime;
  bool aceso = false;  // the fuse is lit: removal and the bang belong to the first landing only
};

}  // namespace game
