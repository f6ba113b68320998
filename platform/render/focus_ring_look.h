#pragma once
#include "platform/render/look.h"

namespace eng {

// The ring round the button the keyboard or gamepad is on: a bright band between two
// dark edges, so it reads on every button colour and every backdrop. Round for a
// square button (the round icon buttons), a rounded card for a wide one. It stands
// still: a pulsing ring would have the screen redrawn every frame while nothing happens.
LookPtr focusRingLook(int width, int height);

}  // namespace eng
