#pragma once
#include "game/run/pause.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// A run stops by itself when the player looks away: the window losing the focus or
// being minimised, or the gamepad going, pauses it with its pause panel, and only the
// player resumes it. A pad's Start (or the Pause key) pauses and resumes. A run that is
// over, or already paused, is left as it is.
class AutoPause : public eng::Component {
 public:
  eng::Ref<Pause> pause;            // configured: the run's pause operations
  eng::Ref<eng::GameObject> playing;  // configured: shown only while the run goes on (the HUD)

  void update() override;
};

}  // namespace game
