/*
 * Stops the clock and shows the panel, on request or when focus is lost, and undoes both on
 * resume.
 */
#include "game/run/pause.h"

#include "game/run/chamar_game_over.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace game {

void Pause::update() {
  if (!engine().input().focusLost()) return;
  // An ended run has its own panel and nothing left to lose.
  if (auto* end = gameObject().getComponent<ChamarGameOver>(); end && end->estaMortao) return;
  // A repeated call changes nothing, since PausarGame returns unless the scale is 1.
  PausarGame();
}

void Pause::PausarGame() {
  eng::FrameClock& clock = engine().clock();
  if (clock.timeScale() != 1.0f) return;
  clock.setTimeScale(0);
  if (eng::GameObject* panel = pause_Txt.get()) panel->setActive(true);
}

void Pause::ResumeGame() {
  eng::FrameClock& clock = engine().clock();
  // A call while the clock runs touches neither clock nor panel.
  if (clock.timeScale() != 0.0f) return;
  clock.setTimeScale(1);
  if (eng::GameObject* panel = pause_Txt.get()) panel->setActive(false);
}

}  // namespace game
