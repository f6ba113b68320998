#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// Turns the end of the run into the game-over screen: once the character's run is over
// it shows one object and hides another, on every frame from then on.
class ChamarGameOver : public eng::Component {
 public:
  bool estaMortao = false;         // the character's GameOver, copied every frame
  eng::Ref<eng::GameObject> Botao;   // configured: shown once the run is over
  eng::Ref<eng::GameObject> Botao2;  // configured: hidden once the run is over

  void start() override;
  void update() override;

 private:
  eng::Ref<eng::GameObject> Bodi;
};

}  // namespace game
