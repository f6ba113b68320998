#include "game/run/reset_button.h"

#include "game/replay/race.h"
#include "platform/core/engine.h"

namespace game {

void Reset_Button::RestartGame() {
  // Another go at a race races the same run again.
  if (replay::raceInPlay()) replay::nextRunRaces() = replay::raceInPlay();
  engine().scenes().load("Jogo");
}

}  // namespace game
