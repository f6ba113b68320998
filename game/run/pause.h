#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// Stops and restarts game time for the pause button and the pause panel. Together with
// ResumeGame these are the only writers of the time scale in the game. A run whose
// window or browser tab loses the player's attention pauses by itself, so it waits
// behind the pause panel instead of going on unseen.
class Pause : public eng::Component {
 public:
  eng::Ref<eng::GameObject> pause_Txt;  // configured: the pause panel

  void update() override;
  void PausarGame();
  void ResumeGame();
};

}  // namespace game
