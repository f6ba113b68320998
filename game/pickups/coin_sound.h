#pragma once
#include "platform/core/component.h"

namespace game {

// On every coin: when the character's body touches it, it chimes, vanishes and goes half
// a second later.
class Coin_Sound : public eng::Component {
 public:
  int Efc = 0;  // "Efc" as read this frame

  static constexpr float kLinger = 0.5f;  // seconds the chime has before the coin goes

  void onCreate() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void switchOffIfDue();
  bool switchOffDue = false;
};

}  // namespace game
