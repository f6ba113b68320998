#include "game/run/reset_button.h"

#include "platform/core/engine.h"

namespace game {

void Reset_Button::RestartGame() { engine().scenes().load("Jogo"); }

}  // namespace game
