#include "game/run/reset_button.h"

#include "game/replay/race.h"
#include "game/services/desafio_do_dia.h"
#include "platform/core/engine.h"

namespace game {

void Reset_Button::RestartGame() {
  // Another go at a race races the same run again.
  if (replay::raceInPlay()) replay::nextRunRaces() = replay::raceInPlay();
  // Another go at the daily climb climbs the same level, while it is still that day.
  climbDailyAgain(engine());
  engine().scenes().load("Jogo");
}

}  // namespace game
