#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class Rigidbody;
}

namespace game {

// On every bullet: flies straight up and removes itself once well above the character.
//
// It sits before the bullet's sound source, which plays as the bullet is spawned, so
// the shot is already at the effects setting when it starts.
class Bullet : public eng::Component {
 public:
  float speed = 50;  // upward, units per second

 private:
  eng::Rigidbody* rb = nullptr;
  eng::Ref<eng::GameObject> Player;

 public:
  int Efc = 0;  // "Efc" as read this frame

  static constexpr float kVolume = 0.7f;
  // How far above the character a bullet may fly before it goes.
  static constexpr float kReach = 5;

  void onCreate() override;
  void start() override;
  void update() override;

 private:
  void setShotVolume();
};

}  // namespace game
