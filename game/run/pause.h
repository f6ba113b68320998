#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// Stops and restarts game time for the pause button and the pause panel. Together with
// ResumeGame these are the only writers of the time scale in the game.
class Pause : public eng::Component {
 public:
  eng::Ref<eng::GameObject> pause_Txt;  // configured: the pause panel

  void PausarGame();
  void ResumeGame();
};

}  // namespace game
