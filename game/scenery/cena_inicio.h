#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Shows the theme the player chose in the scenario shop when the run scene loads.
class Cena_Inicio : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> Cenario;  // configured: the theme entries, all hidden

  // A stored number outside the list shows no theme; the run goes on over the plain sky.
  // The entries not shown are destroyed.
  void onCreate() override;
};

}  // namespace game
