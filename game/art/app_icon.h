#pragma once
#include "platform/render/resample.h"

namespace game::art {

// The game's icon, `size` pixels square: a rounded sky tile with the hero standing on a
// platform, lit from the top left like everything else in the game. With `fullBleed` the
// sky fills the square and the hero and the platform shrink into the middle 80 %, the part
// every launcher's mask keeps. The desktop icons, the browser's and the window's.
eng::Pixels appIcon(int size, bool fullBleed = false);

}  // namespace game::art
