#pragma once
#include "game/art/sketch.h"
#include "game/art/skins.h"

namespace game::art {

// The head of a character: the crown of its body ellipse, in the look's units.
struct Head {
  eng::Vec2 top;  // the highest point of the body
  float rx;       // the body's half width
  float ry;       // the body's half height
};

// Parts of the topper that sit behind the body (ears, horns, a crest).
void drawTopperBack(Sketch& k, const Skin& s, const Head& h);
void drawTopperFront(Sketch& k, const Skin& s, const Head& h);

}  // namespace game::art
