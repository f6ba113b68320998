#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vec.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"

namespace game {

// Scrolls a repeating backdrop texture slowly upward while the character climbs past
// this object's height, so the far scenery creeps by behind the run.
class Cena02_Move : public eng::Component {
 public:
  static constexpr float kScrollSpeed = 0.005f;  // texture repeats per second of climbing

  eng::Ref<eng::Sprite> mr;  // configured: the backdrop whose texture scrolls
  float speed = 0;           // this step's scroll speed: 0 or kScrollSpeed

 private:
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::Rigidbody> rb;

 public:
  float Ts = 0;   // configured; nothing reads it
  float Ts2 = 0;  // the character's height when the scroll last advanced

 private:
  eng::Vec3 target{};

 public:
  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
