#include "game/run/pause.h"

#include "platform/core/engine.h"

namespace game {

void Pause::PausarGame() {
  eng::FrameClock& clock = engine().clock();
  if (clock.timeScale() != 1.0f) return;
  clock.setTimeScale(0);
  if (eng::GameObject* panel = pause_Txt.get()) panel->setActive(true);
}

void Pause::ResumeGame() {
  eng::FrameClock& clock = engine().clock();
  if (clock.timeScale() != 0.0f) return;
  clock.setTimeScale(1);
  if (eng::GameObject* panel = pause_Txt.get()) panel->setActive(false);
}

}  // namespace game
