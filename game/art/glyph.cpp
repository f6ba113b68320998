/*
 * Collects the parts of a symbol as deferred drawing calls and composes them on a layer of their
 * own. Each shape method queues an ink version at full size and a fill version shrunk by the
 * outline width, so outlines grow inwards and the given sizes are outer sizes. Nothing reaches the
 * host painter until paint() runs the queues.
 */
#include "game/art/glyph.h"

#include <algorithm>
#include <cmath>

#include "game/art/geometry.h"

namespace game::art {

void Glyph::paint() {
  eng::Painter& host = k_.painter();
  eng::Painter layer = host.layer(host.width(), host.height());
  // Same scale and origin as the host sketch, so parts keep their coordinates and the layer can go
  // back at 0, 0.
  Sketch lk(layer, k_.scale(), k_.at(0, 0));
  for (auto& ink : inks_) ink(lk);
  // Taken while the layer holds just the ink, which already covers the full silhouette. It is
  // drawn on the host before the layer, so it ends up underneath.
  eng::Painter shadow = layer;
  shadow.blur(k_.px(4));
  host.draw(shadow, static_cast<int>(std::lround(k_.px(1))), static_cast<int>(std::lround(k_.px(3))), 0.3f);
  for (auto& fill : fills_) fill(lk);
  for (auto& d : details_) d(lk);
  host.draw(layer, 0, 0);
}

void Glyph::circle(float cx, float cy, float r, eng::Color fill) {
  inks_.push_back([=](Sketch& k) { k.circle(cx, cy, r, kInk); });
  // The width is captured by value under its own name; a plain `ow_` would reach through `this`
  // instead.
  fills_.push_back([=, ow = ow_](Sketch& k) { k.circle(cx, cy, r - ow, fill); });
}

void Glyph::ellipse(float cx, float cy, float rx, float ry, eng::Color fill) {
  inks_.push_back([=](Sketch& k) { k.ellipse(cx, cy, rx, ry, kInk); });
  fills_.push_back([=, ow = ow_](Sketch& k) { k.ellipse(cx, cy, rx - ow, ry - ow, fill); });
}

void Glyph::roundRect(float x, float y, float w, float h, float r, eng::Color fill) {
  inks_.push_back([=](Sketch& k) { k.roundRect(x, y, w, h, r, kInk); });
  // The inset takes ow from both sides: a 20 wide bar with ow = 6 gets an 8 wide fill. The corner
  // radius stops at 0 when the outline is thicker than the rounding.
  fills_.push_back([=, ow = ow_](Sketch& k) { k.roundRect(x + ow, y + ow, w - 2 * ow, h - 2 * ow, std::max(0.f, r - ow), fill); });
}

void Glyph::polygon(const std::vector<eng::Vec2>& pts, eng::Color fill) {
  inks_.push_back([=](Sketch& k) { k.polygon(pts, kInk); });
  // A styled fill with a clear outline is the painter's own inset of the shape.
  fills_.push_back([=, ow = ow_](Sketch& k) {
    // The rim light is switched off for this fill alone; putting the style back keeps the change
    // from leaking into later parts.
    const eng::Style keep = k.painter().style();
    k.rimLight(0);
    k.polygonS(pts, fill, ow, false, kClear);
    k.painter().setStyle(keep);
  });
}

void Glyph::line(eng::Vec2 a, eng::Vec2 b, float w, eng::Color fill) {
  inks_.push_back([=](Sketch& k) { k.capsule(a, b, w / 2, kInk); });
  fills_.push_back([=, ow = ow_](Sketch& k) { k.capsule(a, b, w / 2 - ow, fill); });
}

void Glyph::arc(float cx, float cy, float r, float w, float from, float to, eng::Color fill) {
  inks_.push_back([=](Sketch& k) { k.arc(cx, cy, r, w, from, to, kInk); });
  fills_.push_back([=, ow = ow_](Sketch& k) { k.arc(cx, cy, r, w - 2 * ow, from, to, fill); });
}

void Glyph::arcHead(float cx, float cy, float r, float deg, float size, eng::Color fill) {
  const float a = deg * 3.14159265f / 180.f;
  const eng::Vec2 radial{std::cos(a), std::sin(a)};
  // A quarter turn from radial, towards growing angles. For deg = 0, r = 30 and size = 10 around
  // the origin, the tip is at (30, 9) and the base corners at (40, -2.5) and (20, -2.5).
  const eng::Vec2 along{-radial.y, radial.x};
  const eng::Vec2 end{cx + r * radial.x, cy + r * radial.y};
  polygon(roundCorners({end + along * (size * 0.9f), end + radial * size - along * (size * 0.25f),
                        end - radial * size - along * (size * 0.25f)},
                       size * 0.2f),
          fill);
}

}  // namespace game::art
