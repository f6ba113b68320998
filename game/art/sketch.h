#pragma once
#include <vector>

#include "game/art/colors.h"
#include "platform/render/painter.h"

namespace game::art {

// A painter seen through a scale and an origin, so each look is drawn in its own
// design units (usually a 100-unit box) whatever pixel size it is painted at.
// Styled shapes take their outline width in units and use the house ink.
class Sketch {
 public:
  Sketch(eng::Painter& p, float scale, eng::Vec2 origin = {});

  // The same canvas with its own units: `f` of these units per new unit, origin at (x, y).
  // The style is left as it is, so a part drawn through it matches its host.
  Sketch sub(float x, float y, float f) const;

  eng::Painter& painter() { return p_; }
  float scale() const { return s_; }
  float px(float units) const { return units * s_; }
  eng::Vec2 at(float x, float y) const { return {o_.x + x * s_, o_.y + y * s_}; }
  eng::Vec2 at(eng::Vec2 v) const { return at(v.x, v.y); }

  // Drop shadow in units; the default falls down-right, away from the top-left light.
  void shadow(float dx, float dy, float blur, float opacity);
  void rimLight(float opacity);

  // The light from the top left: base lifted at one corner of the box, lowered at the other.
  eng::Paint lit(eng::Color base, float x, float y, float w, float h, float up = 0.28f,
                 float down = 0.16f) const;
  eng::Paint vertical(float top, eng::Color c0, float bottom, eng::Color c1) const;
  eng::Paint linear(eng::Vec2 from, eng::Color c0, eng::Vec2 to, eng::Color c1) const;

  void rect(float x, float y, float w, float h, const eng::Paint& f);
  void roundRect(float x, float y, float w, float h, float r, const eng::Paint& f);
  void circle(float cx, float cy, float r, const eng::Paint& f);
  void ellipse(float cx, float cy, float rx, float ry, const eng::Paint& f);
  void polygon(const std::vector<eng::Vec2>& pts, const eng::Paint& f,
               eng::FillRule rule = eng::FillRule::NonZero);
  void capsule(eng::Vec2 a, eng::Vec2 b, float r, const eng::Paint& f);
  void line(eng::Vec2 a, eng::Vec2 b, float w, const eng::Paint& f);
  void polyline(const std::vector<eng::Vec2>& pts, float w, const eng::Paint& f);
  void ring(float cx, float cy, float r, float w, const eng::Paint& f);
  void arc(float cx, float cy, float r, float w, float from, float to, const eng::Paint& f);
  void star(float cx, float cy, float ro, float ri, int n, const eng::Paint& f, float rot = 0);

  void roundRectS(float x, float y, float w, float h, float r, const eng::Paint& f, float ow,
                  bool shadow = true, eng::Color ink = kInk);
  void circleS(float cx, float cy, float r, const eng::Paint& f, float ow, bool shadow = true,
               eng::Color ink = kInk);
  void ellipseS(float cx, float cy, float rx, float ry, const eng::Paint& f, float ow,
                bool shadow = true, eng::Color ink = kInk);
  void polygonS(const std::vector<eng::Vec2>& pts, const eng::Paint& f, float ow,
                bool shadow = true, eng::Color ink = kInk);
  void capsuleS(eng::Vec2 a, eng::Vec2 b, float r, const eng::Paint& f, float ow,
                bool shadow = true, eng::Color ink = kInk);
  void starS(float cx, float cy, float ro, float ri, int n, const eng::Paint& f, float ow,
             bool shadow = true, float rot = 0);

  // A soft halo: the disc blurred on a layer of its own, so the light spills past the edge.
  void glow(float cx, float cy, float r, eng::Color c, float blur);
  void glowEllipse(float cx, float cy, float rx, float ry, eng::Color c, float blur);

  // A stroke drawn twice, ink under colour, for lines that need an outline too.
  void inkedLine(eng::Vec2 a, eng::Vec2 b, float w, eng::Color c, float ow);
  void inkedPolyline(const std::vector<eng::Vec2>& pts, float w, const eng::Paint& f, float ow);

 private:
  struct KeepStyle {};
  Sketch(eng::Painter& p, float scale, eng::Vec2 origin, KeepStyle) : p_(p), s_(scale), o_(origin) {}
  std::vector<eng::Vec2> map(const std::vector<eng::Vec2>& pts) const;

  eng::Painter& p_;
  float s_;
  eng::Vec2 o_;
};

}  // namespace game::art
