#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

namespace eng {
class Rigidbody;
}

namespace game {

// On the gun object (child 3 of the character): fires a bullet about every half second
// for fifteen seconds, and none once the run is over.
class BulletItem : public eng::Component {
 public:
  eng::Template bulletTemplate;  // configured: one copy per shot

 private:
  eng::Ref<eng::GameObject> Player;

 public:
  eng::Ref<eng::Rigidbody> rbp;  // the character's body

 private:
  eng::Ref<eng::GameObject> Tiro;  // child 3 of the character: this object

 public:
  float TempoAtual = 0;  // seconds shown

 private:
  float TempoLimite = 15;
  float TimeShot = 0;  // kept while the gun is hidden, so a new gun may fire at once
  float LimeShot = 0.5f;

 public:
  // One bullet at the character.
  void shootBullet();

  void start() override;
  void update() override;
};

}  // namespace game
