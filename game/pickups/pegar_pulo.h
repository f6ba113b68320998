#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// On the character: takes a booster pickup ("Tramp") while the carried booster is hidden.
class PegarPulo : public eng::Component {
 private:
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> Trampo;  // child 0 of the character: the carried booster

 public:
  float TempoAtual = 0;  // the shown time is counted by PuloItem, never here

 private:
  int TempoLimite = 10;

 public:
  bool PodeDestro = false;

 private:
  bool podePegarTrampo = true;

 public:
  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
