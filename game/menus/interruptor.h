#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// An on/off setting of a settings panel kept in one preference: 1 on, anything else off
// (the default, also for a value the game never writes). Shows `ligado` while on and
// `desligado` while off; the buttons of both looks are bound to Ligar and Desligar.
class Interruptor : public eng::Component {
 public:
  std::string chave;                   // configured: the preference key
  eng::Ref<eng::GameObject> ligado;    // configured: shown while on
  eng::Ref<eng::GameObject> desligado; // configured: shown while off

  void update() override;

  void Ligar();
  void Desligar();

 private:
  void set(int value);
};

}  // namespace game
