#pragma once
#include "game/art/looks.h"
#include "game/art/sketch.h"

// The interface's pressable surfaces: a glossy face over a darker lip, the lip's depth
// being what a press takes away.
namespace game::art {

eng::Color buttonTone(ButtonColor c);

// Both in canvas pixels (the Sketch at scale 1) and fitted, shadow and all, inside the
// w x h or size x size texture, whose border stays fully transparent.
// The rect returns the face's centre.
eng::Vec2 drawCandyRect(Sketch& k, float w, float h, ButtonColor color, bool pressed);
struct CandyDisc {
  eng::Vec2 centre;
  float radius;
};
CandyDisc drawCandyDisc(Sketch& k, float size, ButtonColor color, bool pressed);

}  // namespace game::art
