/*
 * Turns drawing calls in design units into pixel calls on the painter it refers to. Points go
 * through at(), lengths through px(), while angles, opacities and star point counts pass
 * unchanged. Paints aren't converted when a shape is drawn, so gradients have to come from lit,
 * vertical or linear, which map their own end points. Shadow and rim light live in the painter's
 * style, so they stay in force for later styled shapes, including those drawn through another
 * Sketch on the same painter.
 */
#include "game/art/sketch.h"

namespace game::art {

// Constructing a Sketch overwrites the painter's shadow and highlight, so custom values must be
// set afterwards.
Sketch::Sketch(eng::Painter& p, float scale, eng::Vec2 origin) : p_(p), s_(scale), o_(origin) {
  shadow(1.2f, 1.8f, 2.4f, 0.28f);
  rimLight(0.32f);
}

// Picks the private KeepStyle constructor, which skips the default shadow and rim light. Scales
// multiply: f 0.5 on a 4.1 scale gives 2.05 pixels a unit.
Sketch Sketch::sub(float x, float y, float f) const { return {p_, s_ * f, at(x, y), KeepStyle{}}; }

void Sketch::glow(float cx, float cy, float r, eng::Color c, float blur) { glowEllipse(cx, cy, r, r, c, blur); }

void Sketch::glowEllipse(float cx, float cy, float rx, float ry, eng::Color c, float blur) {
  // The layer is as big as the canvas, so the same pixel coordinates hold on both and the blur has
  // room to spread. It is blurred before being laid back at (0, 0), which leaves what is already
  // on the canvas sharp.
  eng::Painter layer = p_.layer(p_.width(), p_.height());
  const auto centre = at(cx, cy);
  layer.fillEllipse(centre.x, centre.y, px(rx), px(ry), c);
  layer.blur(px(blur));
  p_.draw(layer, 0, 0);
}

// Reads the current style, changes only the shadow fields and writes it back, so the rim light
// survives. Offsets and blur scale with the units: 0.7 at scale 4.1 is 2.87 pixels. Opacity does
// not.
void Sketch::shadow(float dx, float dy, float blur, float opacity) {
  eng::Style st = p_.style();
  st.shadowOffset = {dx * s_, dy * s_};
  st.shadowBlur = blur * s_;
  st.shadowOpacity = opacity;
  p_.setStyle(st);
}

void Sketch::rimLight(float opacity) {
  eng::Style st = p_.style();
  st.highlightOpacity = opacity;
  p_.setStyle(st);
}

// The gradient runs from 15% of the width at the top to 85% at the bottom of the box. The dark end
// is strengthened by 2.2, so the default down of 0.16 reaches deepen as 0.352.
eng::Paint Sketch::lit(eng::Color base, float x, float y, float w, float h, float up,
                       float down) const {
  return eng::Paint::linear(at(x + w * 0.15f, y), eng::shade(base, up), at(x + w * 0.85f, y + h),
                            deepen(base, down * 2.2f));
}

// Only y matters to this gradient, so the origin's x plays no part.
eng::Paint Sketch::vertical(float top, eng::Color c0, float bottom, eng::Color c1) const {
  return eng::Paint::vertical(o_.y + top * s_, c0, o_.y + bottom * s_, c1);
}

eng::Paint Sketch::linear(eng::Vec2 from, eng::Color c0, eng::Vec2 to, eng::Color c1) const {
  return eng::Paint::linear(at(from), c0, at(to), c1);
}

std::vector<eng::Vec2> Sketch::map(const std::vector<eng::Vec2>& pts) const {
  std::vector<eng::Vec2> out;
  out.reserve(pts.size());
  for (auto v : pts) out.push_back(at(v));
  return out;
}

void Sketch::rect(float x, float y, float w, float h, const eng::Paint& f) {
  const auto a = at(x, y);
  p_.fillRect(a.x, a.y, px(w), px(h), f);
}
void Sketch::roundRect(float x, float y, float w, float h, float r, const eng::Paint& f) {
  const auto a = at(x, y);
  p_.fillRoundedRect(a.x, a.y, px(w), px(h), px(r), f);
}
void Sketch::circle(float cx, float cy, float r, const eng::Paint& f) {
  const auto c = at(cx, cy);
  p_.fillCircle(c.x, c.y, px(r), f);
}
void Sketch::ellipse(float cx, float cy, float rx, float ry, const eng::Paint& f) {
  const auto c = at(cx, cy);
  p_.fillEllipse(c.x, c.y, px(rx), px(ry), f);
}
void Sketch::polygon(const std::vector<eng::Vec2>& pts, const eng::Paint& f, eng::FillRule rule) {
  p_.fillPolygon(map(pts), f, rule);
}
void Sketch::capsule(eng::Vec2 a, eng::Vec2 b, float r, const eng::Paint& f) {
  p_.fillCapsule(at(a), at(b), px(r), f);
}
void Sketch::line(eng::Vec2 a, eng::Vec2 b, float w, const eng::Paint& f) {
  p_.line(at(a), at(b), px(w), f);
}
void Sketch::polyline(const std::vector<eng::Vec2>& pts, float w, const eng::Paint& f) {
  // Counting from 1 means an empty list or a single point draws nothing.
  for (std::size_t i = 1; i < pts.size(); ++i) line(pts[i - 1], pts[i], w, f);
}
void Sketch::ring(float cx, float cy, float r, float w, const eng::Paint& f) {
  const auto c = at(cx, cy);
  p_.ring(c.x, c.y, px(r), px(w), f);
}
// from and to are angles and go through unscaled; radius and width are lengths and are scaled.
void Sketch::arc(float cx, float cy, float r, float w, float from, float to, const eng::Paint& f) {
  const auto c = at(cx, cy);
  p_.arc(c.x, c.y, px(r), px(w), from, to, f);
}
void Sketch::star(float cx, float cy, float ro, float ri, int n, const eng::Paint& f, float rot) {
  const auto c = at(cx, cy);
  p_.fillStar(c.x, c.y, px(ro), px(ri), n, f, rot);
}

void Sketch::roundRectS(float x, float y, float w, float h, float r, const eng::Paint& f, float ow,
                        bool shadow, eng::Color ink) {
  const auto a = at(x, y);
  p_.roundedRectStyled(a.x, a.y, px(w), px(h), px(r), f, ink, px(ow), shadow);
}
void Sketch::circleS(float cx, float cy, float r, const eng::Paint& f, float ow, bool shadow,
                     eng::Color ink) {
  const auto c = at(cx, cy);
  p_.circleStyled(c.x, c.y, px(r), f, ink, px(ow), shadow);
}
void Sketch::ellipseS(float cx, float cy, float rx, float ry, const eng::Paint& f, float ow,
                      bool shadow, eng::Color ink) {
  const auto c = at(cx, cy);
  p_.ellipseStyled(c.x, c.y, px(rx), px(ry), f, ink, px(ow), shadow);
}
void Sketch::polygonS(const std::vector<eng::Vec2>& pts, const eng::Paint& f, float ow,
                      bool shadow, eng::Color ink) {
  p_.polygonStyled(map(pts), f, ink, px(ow), shadow);
}
void Sketch::capsuleS(eng::Vec2 a, eng::Vec2 b, float r, const eng::Paint& f, float ow,
                      bool shadow, eng::Color ink) {
  p_.capsuleStyled(at(a), at(b), px(r), f, ink, px(ow), shadow);
}
// The points are built in units and mapped once, by polygonS. Mapping the centre here too would
// apply the scale twice. The ink is the default one.
void Sketch::starS(float cx, float cy, float ro, float ri, int n, const eng::Paint& f, float ow,
                   bool shadow, float rot) {
  polygonS(eng::starPoints(cx, cy, ro, ri, n, rot), f, ow, shadow);
}

// The ink stroke is wider by ow on both sides: w 6.5 with ow 2.6 gives 11.7 under 6.5. It has to
// go first or it would hide the colour.
void Sketch::inkedLine(eng::Vec2 a, eng::Vec2 b, float w, eng::Color c, float ow) {
  line(a, b, w + 2 * ow, kInk);
  line(a, b, w, c);
}

// Lays the whole ink path before any colour. Inking segment by segment would let each new piece
// cover the coloured end of the one before.
void Sketch::inkedPolyline(const std::vector<eng::Vec2>& pts, float w, const eng::Paint& f, float ow) {
  polyline(pts, w + 2 * ow, kInk);
  polyline(pts, w, f);
}

}  // namespace game::art
