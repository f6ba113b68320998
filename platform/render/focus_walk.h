#pragma once
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/input.h"

namespace eng {

// Where the interface's focus goes among the buttons on screen, for players on a
// keyboard or a gamepad. Purely spatial, so every screen gets it without a line of its
// own: buttons are rectangles on the canvas (y up), and a move goes to the nearest one
// that lies that way, preferring those straight ahead over those off to the side.
namespace focus_walk {

struct Target {
  Vec2 center;
  Vec2 size;
};

// Top to bottom, rows left to right; a row is the buttons whose middles share a band.
std::vector<int> readingOrder(const std::vector<Target>& targets);
// The button focused first: the largest (the screen's main action), the first in
// reading order among equals. -1 when there is none.
int initial(const std::vector<Target>& targets);
// Where `move` goes from `from` (-1: nothing focused yet, which gives initial()). Up
// and Down past the last button in their way wrap round through the reading order, so
// they alone reach every button; Left and Right stay put at the edge of a row. Next
// and Previous walk the reading order round.
int step(const std::vector<Target>& targets, int from, Input::FocusMove move);

}  // namespace focus_walk
}  // namespace eng
