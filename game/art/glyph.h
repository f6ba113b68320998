#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "game/art/colors.h"
#include "game/art/sketch.h"

namespace game::art {

// A symbol built from overlapping parts that must read as one shape: every part's ink is
// laid down first and every fill after, so no outline shows where two parts meet, and the
// shadow is cast by the whole silhouette once. Parts are collected, then paint() draws them.
class Glyph {
 public:
  explicit Glyph(Sketch& k, float ow = 6) : k_(k), ow_(ow) {}

  void circle(float cx, float cy, float r, eng::Color fill = kWhite);
  void ellipse(float cx, float cy, float rx, float ry, eng::Color fill = kWhite);
  void roundRect(float x, float y, float w, float h, float r, eng::Color fill = kWhite);
  void polygon(const std::vector<eng::Vec2>& pts, eng::Color fill = kWhite);
  void line(eng::Vec2 a, eng::Vec2 b, float w, eng::Color fill = kWhite);
  void arc(float cx, float cy, float r, float w, float from, float to, eng::Color fill = kWhite);
  // A head for an arc drawn clockwise to `deg`, pointing along the turn.
  void arcHead(float cx, float cy, float r, float deg, float size, eng::Color fill = kWhite);
  // Marks drawn over the fills (a door, a keyhole), in the caller's own colours.
  void detail(std::function<void(Sketch&)> draw) { details_.push_back(std::move(draw)); }

  void paint();

 private:
  using Part = std::function<void(Sketch&)>;
  Sketch& k_;
  float ow_;
  std::vector<Part> inks_, fills_, details_;
};

}  // namespace game::art
