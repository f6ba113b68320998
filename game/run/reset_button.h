#pragma once
#include "platform/core/component.h"

namespace game {

// The restart button: a fresh run from the scene's own configuration.
class Reset_Button : public eng::Component {
 public:
  // Leaves the time scale alone: a restart offered while paused must resume first.
  void RestartGame();
};

}  // namespace game
