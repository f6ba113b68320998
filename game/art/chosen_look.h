#pragma once
#include "platform/render/look.h"

namespace game::art {

// A bold golden rim laid over a shop card to mark the entry in use (the chosen skin or
// theme): only the rim is painted, so the card shows through.
eng::LookPtr chosenFrame(int w, int h);

}  // namespace game::art
