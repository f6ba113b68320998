/*
 * While the HUD is active, turns a lost focus, a lost controller or a pause press into PausarGame
 * or ResumeGame, taking a time scale of exactly 1 to mean running.
 */
#include "game/run/auto_pause.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace game {

void AutoPause::update() {
  Pause* p = pause.get();
  const eng::GameObject* hud = playing.get();
  if (!p || !hud || !hud->activeInHierarchy()) return;
  const eng::Input& in = engine().input();
  const bool running = engine().clock().timeScale() == 1.0f;
  if (running && (in.focusLost() || in.controllerLost())) {
    p->PausarGame();
    return;
  }
  if (!in.pausePressed()) return;
  if (running)
    p->PausarGame();
  else
    p->ResumeGame();
}

}  // namespace game
