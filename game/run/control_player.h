#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class Rigidbody;
class AnimationFlags;
}  // namespace eng

namespace game {

// The character: steering by tilt or arrows, the bounce, the height record and the
// flag that ends the run.
class ControlPlayer : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody> Rigid;  // configured: the character's own body
  bool GaOv = false;               // killed by an enemy (copied from the body every frame)
  int topScore = 0;                // this run's height record in whole metres
  int topScoreSalvo = 0;
  bool GameOver = false;           // the run is over; set once, never cleared
  int Mortes = 0;

  // Horizontal limits of tilt steering; deliberately not symmetric.
  static constexpr float kMinX = -4.1f;
  static constexpr float kMaxX = 3.98f;
  // How long the vibration setting buzzes on a bounce and on an enemy's hit.
  static constexpr int kBounceBuzzMs = 15;
  static constexpr int kHitBuzzMs = 120;

  void onCreate() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const eng::Collision& contact) override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  float Movement_Speed = 30;
  float dirX = 0;
  float dirY = 0;
  float dX = 0;
  eng::Ref<eng::GameObject> corpo;
  int controler = 0;
  eng::AnimationFlags* animacao = nullptr;
};

}  // namespace game
