#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace game {

// On an interface object of the run: shows the run's coin counter on the HUD and on the
// game-over panel.
class Moedas_Txt : public eng::Component {
 private:
  eng::Ref<eng::GameObject> Player;  // the character's body, which holds the counter

 public:
  eng::Ref<eng::Label> moedasTxt;    // configured: the counter during the run
  eng::Ref<eng::Label> moedasGoTxt;  // configured: the count on the game-over panel
  int moedasColetadas = 0;           // the counter as copied this frame

  void start() override;
  void update() override;
};

}  // namespace game
