#pragma once
#include "game/art/sketch.h"

// Things drawn in more than one place (a pickup badge, the carried item, an interface icon),
// each in its own 100-unit box so the caller places it with Sketch::sub.
namespace game::art {

void drawSpringBoot(Sketch& k);                      // 100 x 100
void drawSpring(Sketch& k, float x, float top, float bottom, float w, float ow);
void drawBlaster(Sketch& k);                         // 100 x 66, muzzle to the right
void drawShieldCrest(Sketch& k);                     // 100 x 100
void drawCoinFace(Sketch& k, float ow);              // 100 x 100
void drawRuby(Sketch& k, float ow);                  // 100 x 100

}  // namespace game::art
