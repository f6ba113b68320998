#pragma once
#include <vector>

#include "game/art/sketch.h"
#include "game/art/skins.h"

// The pieces of a character drawing that change from skin to skin, in the look's
// 100 x 110 units.
namespace game::art {

enum class Pose { Falling, Rising, Dazed };

// The body's box: centre and half sizes. Every shape fits inside its ellipse.
struct Body {
  float cx, cy, rx, ry;
  float top() const { return cy - ry; }
  float bottom() const { return cy + ry; }
};

Body bodyFor(const Skin& s, Pose pose);
// The body's outline, `inset` units inside it.
std::vector<eng::Vec2> bodyOutline(const Skin& s, const Body& b, float inset = 0);
// A convex stand-in of the outline, for clipping the belly and the stripes to it.
std::vector<eng::Vec2> bodyInside(const Skin& s, const Body& b, float inset);

// Extras behind the body (tails, wings, capes, packs) and in front of it (beards,
// scarves, tools). The hook takes the place of the right hand.
void drawExtraBack(Sketch& k, const Skin& s, Pose pose, const Body& b);
void drawExtraFront(Sketch& k, const Skin& s, Pose pose, const Body& b);
bool replacesRightHand(const Skin& s);
// Where the right hand is in the pose, for things held in it.
eng::Vec2 rightHand(Pose pose, const Body& b);
eng::Vec2 leftHand(Pose pose, const Body& b);

}  // namespace game::art
