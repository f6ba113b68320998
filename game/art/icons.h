#pragma once
#include "game/art/looks.h"
#include "game/art/sketch.h"

namespace game::art {

// An icon in a 100-unit box. Symbols are white with the house ink and a soft shadow, so
// they read on any button colour and on the light panels; things with their own colours
// (coin, ruby, flags, trophy, star) keep them.
void drawIcon(Sketch& k, Icon icon);

}  // namespace game::art
