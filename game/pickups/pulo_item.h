#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class Rigidbody;
}

namespace game {

// On the carried booster (child 0 of the character): counts its ten seconds and gives the
// extra kick when it strikes an ordinary platform on the way down.
class PuloItem : public eng::Component {
 private:
  eng::Ref<eng::Rigidbody> rb;       // the character's body
  eng::Ref<eng::GameObject> Player;  // the character
  eng::Ref<eng::GameObject> trump;   // child 0 of the character, looked up every frame

 public:
  bool podePular = false;  // the character was falling last frame
  bool TaComItem = false;
  float TempoAtual = 0;  // seconds shown

 private:
  int TempoLimite = 10;

 public:
  bool destroi = false;
  int Efec = 0;  // "Efc" as read this frame

 private:
  eng::Ref<eng::GameObject> corpo;  // the character's body area ("Body")
  bool Go = false;                  // the character has been killed by an enemy
  bool kickOwed = false;

 public:
  // An impulse of (0, 20) on the character.
  void AddForceUp();

  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onCollisionEnter(const eng::Collision& contact) override;

 private:
  void payKick();
  void readKilled();
};

}  // namespace game
