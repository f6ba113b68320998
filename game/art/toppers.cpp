/*
 * Draws what a character wears or grows on its head, in two passes around the body: drawTopperBack
 * has to run before the body is painted and drawTopperFront after it. Each topper kind is handled
 * by one of the two, and the other pass falls through to its default and draws nothing. Everything
 * is placed from the Head, with y growing downwards, so negative offsets from `top` rise above the
 * crown. The helpers build outlines that follow the body's ellipse, and the drawing order inside a
 * case hides the joins.
 */
#include "game/art/toppers.h"

#include <cmath>

#include "game/art/geometry.h"

namespace game::art {

namespace {

using eng::Vec2;

constexpr float kOw = 2.6f;

// Half the body's height below its highest point.
eng::Vec2 centre(const Head& h) { return {h.top.x, h.top.y + h.ry}; }

// The ellipse is built around the origin because the rotation turns about the origin; only then is
// it moved to `c`.
std::vector<Vec2> rotatedEllipse(Vec2 c, float rx, float ry, float deg) {
  auto pts = ellipsePoints(0, 0, rx, ry, 40);
  for (auto& p : pts) p = c + eng::rotated(p, deg);
  return pts;
}

// The body's crown down to `depth` below the top, grown a little so it fits like a hat.
std::vector<Vec2> dome(const Head& h, float depth, float grow = 1.5f) {
  const Vec2 c = centre(h);
  const auto cap = ellipsePoints(c.x, c.y, h.rx + grow, h.ry + grow, 64);
  // Everything below this height is cut away. The clip box runs from -100 to 200, so the head has
  // to lie within that range or the hat would lose its sides or top.
  const float cut = h.top.y + depth;
  return clipConvex(cap, {{-100, -100}, {200, -100}, {200, cut}, {-100, cut}});
}

// The band of the body between two heights, just inside its outline.
std::vector<Vec2> bodyBand(const Head& h, float from, float to) {
  const Vec2 c = centre(h);
  // The ellipse is pulled in by 2.2 on each side so the band does not paint over the body's
  // outline. Both radii must therefore be larger than that, and `from` must be the upper, smaller
  // height.
  const auto body = ellipsePoints(c.x, c.y, h.rx - 2.2f, h.ry - 2.2f, 64);
  return clipConvex({{-100, h.top.y + from}, {200, h.top.y + from}, {200, h.top.y + to}, {-100, h.top.y + to}},
                    body);
}

// Repeats the first point to close the ring, so `pts` must not be empty. The wider ink stroke goes
// down first and leaves a rim of kOw on both sides of the coloured one.
void inkedLoop(Sketch& k, const std::vector<Vec2>& pts, float w, eng::Color c) {
  auto loop = pts;
  loop.push_back(pts.front());
  k.polyline(loop, w + 2 * kOw, kInk);
  k.polyline(loop, w, c);
}

void ear(Sketch& k, Vec2 c, float rx, float ry, float deg, eng::Color outer, eng::Color inner) {
  k.polygonS(rotatedEllipse(c, rx, ry, deg), k.lit(outer, c.x - rx, c.y - ry, 2 * rx, 2 * ry), kOw + 0.6f);
  // The offset is turned with the ear, so the inner patch slides along the ear's own axis towards
  // its base whatever the tilt.
  k.polygon(rotatedEllipse(c + eng::rotated({0, 2}, deg), rx * 0.5f, ry * 0.7f, deg), inner);
}

void roundEar(Sketch& k, Vec2 c, float r, eng::Color outer, eng::Color inner) {
  k.circleS(c.x, c.y, r, k.lit(outer, c.x - r, c.y - r, 2 * r, 2 * r), kOw + 0.6f);
  k.circle(c.x + 0.5f, c.y + 0.8f, r * 0.52f, inner);
}

void pointyEar(Sketch& k, Vec2 base0, Vec2 tip, Vec2 base1, eng::Color outer, eng::Color inner) {
  k.polygonS({base0, tip, base1}, k.lit(outer, tip.x - 10, tip.y, 20, 20), kOw + 0.6f);
  // The inner triangle is the outer one shrunk towards the middle of its base, then raised by 1 at
  // the bottom corners. For the left cat ear that middle is (-16.5, 7) from the crown, so the tip
  // at (-22, -12) moves in to (-20.35, -6.3).
  const Vec2 mid = (base0 + base1) * 0.5f;
  k.polygon({mid + (base0 - mid) * 0.55f + Vec2{0, -1}, mid + (tip - mid) * 0.7f, mid + (base1 - mid) * 0.55f + Vec2{0, -1}},
            inner);
}

// `dir` is 1 or -1 and mirrors only the x offsets, so both horns share one shape and curve
// outwards.
void horn(Sketch& k, Vec2 base, float dir, eng::Color c) {
  const std::vector<Vec2> pts = {base + Vec2{-5 * dir, 2}, base + Vec2{-4 * dir, -8},
                                 base + Vec2{1 * dir, -15}, base + Vec2{7 * dir, -19},
                                 base + Vec2{5 * dir, -10}, base + Vec2{6 * dir, 2}};
  k.polygonS(pts, k.lit(c, base.x - 8, base.y - 19, 16, 21), kOw);
}

void star5(Sketch& k, float x, float y, float r, eng::Color c) { k.star(x, y, r, r * 0.45f, 5, c); }

void flower(Sketch& k, Vec2 c, float r, eng::Color petals) {
  for (int i = 0; i < 5; ++i) {
    const Vec2 d = eng::rotated({0, -r}, 72.f * static_cast<float>(i));
    k.circleS(c.x + d.x, c.y + d.y, r * 0.72f, k.lit(petals, c.x + d.x - r, c.y + d.y - r, 2 * r, 2 * r), kOw * 0.8f);
  }
  // The petals reach in to 0.28 r from the centre, so this disc of 0.55 r, drawn last, covers
  // their inner ends.
  k.circleS(c.x, c.y, r * 0.55f, k.lit(rgb(0xFFD23F), c.x - r, c.y - r, 2 * r, 2 * r), kOw * 0.8f, false);
}

}  // namespace

// The roots of these parts lie below the crown, for example 6 units for the horns, so that the
// body painted afterwards covers them. Raising them would leave them floating.
void drawTopperBack(Sketch& k, const Skin& s, const Head& h) {
  const Vec2 t = h.top;
  switch (s.topper) {
    case Topper::BunnyEars:
      ear(k, {t.x - 11, t.y - 6}, 7.5f, 17, -14, s.body, s.accent);
      ear(k, {t.x + 11, t.y - 6}, 7.5f, 17, 14, s.body, s.accent);
      return;
    case Topper::BearEars:
      roundEar(k, {t.x - h.rx * 0.62f, t.y + 5}, 10, s.accent, s.face == Face::Panda ? rgb(0x55556A) : eng::shade(s.body, 0.45f));
      roundEar(k, {t.x + h.rx * 0.62f, t.y + 5}, 10, s.accent, s.face == Face::Panda ? rgb(0x55556A) : eng::shade(s.body, 0.45f));
      return;
    case Topper::CatEars:
      pointyEar(k, {t.x - 27, t.y + 12}, {t.x - 22, t.y - 12}, {t.x - 6, t.y + 2}, s.body, rgb(0xFFA8C5));
      pointyEar(k, {t.x + 6, t.y + 2}, {t.x + 22, t.y - 12}, {t.x + 27, t.y + 12}, s.body, rgb(0xFFA8C5));
      return;
    case Topper::Horns:
      horn(k, {t.x - 15, t.y + 6}, -1, s.accent);
      horn(k, {t.x + 15, t.y + 6}, 1, s.accent);
      return;
    case Topper::Mohawk:
      for (int i = -2; i <= 2; ++i) {
        const float x = t.x + static_cast<float>(i) * 6.f;
        // The spikes stand 10, 13, 16, 13 and 10 high. They are 10 wide but only 6 apart, so each
        // overlaps the one before and no gap shows.
        const float tall = 16 - static_cast<float>(std::abs(i)) * 3.f;
        k.polygonS({{x - 5, t.y + 6}, {x + 1.5f, t.y - tall}, {x + 5, t.y + 6}},
                   k.lit(s.accent, x - 5, t.y - tall, 10, tall + 6), kOw * 0.8f);
      }
      return;
    default: return;
  }
}

// Painted over the finished body, so hats that hug the head take their edge from dome or bodyBand,
// with depths given as a share of `ry` to suit bodies of different heights.
void drawTopperFront(Sketch& k, const Skin& s, const Head& h) {
  const Vec2 t = h.top;
  const Vec2 c = centre(h);
  switch (s.topper) {
    case Topper::Sprout: {
      k.inkedLine({t.x, t.y + 2}, {t.x + 1, t.y - 8}, 2.6f, eng::shade(s.accent, -0.2f), kOw * 0.8f);
      k.polygonS(rotatedEllipse({t.x - 7, t.y - 11}, 8, 4.2f, -25), k.lit(s.accent, t.x - 15, t.y - 16, 16, 10), kOw);
      k.polygonS(rotatedEllipse({t.x + 8, t.y - 13}, 9, 4.6f, 30), k.lit(s.accent, t.x, t.y - 19, 17, 12), kOw);
      return;
    }
    case Topper::Cap: {
      const float depth = h.ry * 0.55f;
      // The peak goes first so the dome covers its inner end. It reaches 8 past the body on the
      // right only, which makes the cap face that way.
      k.capsuleS({t.x + 4, t.y + depth - 1}, {t.x + h.rx + 8, t.y + depth + 1}, 4,
                 eng::shade(s.accent, -0.15f), kOw);
      k.polygonS(dome(h, depth), k.lit(s.accent, c.x - h.rx, t.y, 2 * h.rx, depth), kOw);
      k.circleS(t.x, t.y - 0.5f, 3.5f, eng::shade(s.accent, 0.3f), kOw * 0.8f, false);
      return;
    }
    case Topper::Bow: {
      const Vec2 b{t.x + h.rx * 0.45f, t.y + 3};
      k.polygonS({b, {b.x - 13, b.y - 10}, {b.x - 15, b.y + 2}, {b.x - 11, b.y + 9}}, k.lit(s.accent, b.x - 15, b.y - 10, 15, 19), kOw);
      k.polygonS({b, {b.x + 13, b.y - 10}, {b.x + 15, b.y + 2}, {b.x + 11, b.y + 9}}, k.lit(s.accent, b.x, b.y - 10, 15, 19), kOw);
      // The knot comes last and hides the point where both loops meet.
      k.circleS(b.x, b.y, 4.5f, eng::shade(s.accent, -0.1f), kOw, false);
      return;
    }
    case Topper::WizardHat: {
      const float brimY = t.y + 6;
      k.ellipseS(t.x, brimY, h.rx * 0.95f, 5.5f, eng::shade(s.accent, -0.1f), kOw);
      k.polygonS({{t.x - h.rx * 0.62f, brimY}, {t.x - 8, t.y - 14}, {t.x + 10, t.y - 26},
                  {t.x + 6, t.y - 12}, {t.x + h.rx * 0.62f, brimY}},
                 k.lit(s.accent, t.x - h.rx * 0.6f, t.y - 26, h.rx * 1.2f, 32), kOw);
      star5(k, t.x - 3, t.y - 3, 4.2f, rgb(0xFFD23F));
      star5(k, t.x + 8, t.y - 12, 2.6f, rgb(0xFFF3A8));
      return;
    }
    case Topper::Crown: {
      const float y = t.y + 5;
      const float w = h.rx * 0.7f;
      k.polygonS({{t.x - w, y}, {t.x - w - 2, y - 15}, {t.x - w * 0.5f, y - 7}, {t.x, y - 19},
                  {t.x + w * 0.5f, y - 7}, {t.x + w + 2, y - 15}, {t.x + w, y}},
                 k.lit(s.accent, t.x - w, y - 19, 2 * w, 19, 0.35f, 0.2f), kOw);
      k.circle(t.x, y - 5, 3, rgb(0x3FA7FF));
      k.circle(t.x - w * 0.55f, y - 3.5f, 2.2f, rgb(0x54C94B));
      k.circle(t.x + w * 0.55f, y - 3.5f, 2.2f, rgb(0xFF5FA2));
      return;
    }
    case Topper::Headphones: {
      // The band runs over the top from 195 to 345 degrees, ink first and colour on it. With `rx`
      // = 30 its ends lie about 8.5 above the centre, inside the cups that span 17 above to 3
      // below, so the cups drawn next cover them.
      k.arc(c.x, c.y, h.rx + 3, 4.5f + 2 * kOw, 195, 345, kInk);
      k.arc(c.x, c.y, h.rx + 3, 4.5f, 195, 345, rgb(0x3A3550));
      for (float side : {-1.f, 1.f})
        k.roundRectS(c.x + side * (h.rx + 1) - 6.5f, c.y - 17, 13, 20, 6, k.lit(s.accent, c.x + side * h.rx - 7, c.y - 17, 13, 20), kOw);
      return;
    }
    case Topper::Headband: {
      k.polygonS(bodyBand(h, 7, 15), k.lit(s.accent, c.x - h.rx, t.y + 7, 2 * h.rx, 8), kOw * 0.7f, false);
      const Vec2 knot{c.x + h.rx - 3, t.y + 12};
      k.polygonS({knot, {knot.x + 15, knot.y - 7}, {knot.x + 13, knot.y + 1}}, k.lit(s.accent, knot.x, knot.y - 7, 15, 8), kOw * 0.8f);
      k.polygonS({knot, {knot.x + 13, knot.y + 10}, {knot.x + 8, knot.y + 12}}, k.lit(s.accent, knot.x, knot.y, 13, 12), kOw * 0.8f);
      k.circleS(knot.x, knot.y, 3.2f, s.accent, kOw * 0.8f, false);
      return;
    }
    case Topper::Halo:
      // The ring is centred 9 above the crown with a half height of 5, so its lower edge still
      // floats 4 above the head.
      inkedLoop(k, ellipsePoints(t.x, t.y - 9, 17, 5, 40), 3.2f, s.accent);
      return;
    case Topper::Propeller: {
      const float depth = h.ry * 0.42f;
      k.polygonS(dome(h, depth), k.lit(rgb(0xEF4438), c.x - h.rx, t.y, 2 * h.rx, depth), kOw);
      // The same dome with its sides and its lower edge pulled in by kOw. Clipping the blue panel
      // to it keeps the panel off the cap's ink outline.
      const auto inside = dome(h, depth - kOw, 1.5f - kOw);
      k.polygon(clipConvex({{t.x - 6, t.y - 10}, {t.x + 6, t.y - 10}, {t.x + 7, t.y + depth}, {t.x - 7, t.y + depth}}, inside),
                rgb(0x3FA7FF));
      k.inkedLine({t.x, t.y}, {t.x, t.y - 6}, 2, rgb(0x6C7A8E), 1.4f);
      k.polygonS(rotatedEllipse({t.x - 9, t.y - 7}, 9, 3, -6), k.lit(s.accent, t.x - 18, t.y - 10, 18, 6), kOw * 0.8f);
      k.polygonS(rotatedEllipse({t.x + 9, t.y - 7}, 9, 3, 6), k.lit(s.accent, t.x, t.y - 10, 18, 6), kOw * 0.8f);
      k.circleS(t.x, t.y - 7, 2.6f, rgb(0xEF4438), kOw * 0.7f, false);
      return;
    }
    case Topper::Beanie: {
      const float depth = h.ry * 0.5f;
      k.polygonS(dome(h, depth), k.lit(s.accent, c.x - h.rx, t.y, 2 * h.rx, depth), kOw);
      // The outer ribs start 1.5 lower and spread from 10 to 13 units out, following the round of
      // the cap. They stop at depth - 4, under the cuff that begins at depth - 5.
      for (float dx : {-10.f, 0.f, 10.f})
        k.line({t.x + dx, t.y + 3 + std::abs(dx) * 0.15f}, {t.x + dx * 1.3f, t.y + depth - 4}, 1.6f, withAlpha(kInk, 60));
      // Halfway between crown and centre an ellipse is 0.866 of its full width, so 0.86 `rx` plus
      // 1 makes the cuff just cover the cap's lower edge.
      k.roundRectS(c.x - h.rx * 0.86f - 1, t.y + depth - 5, h.rx * 1.72f + 2, 9, 4.5f, k.lit(kWhite, c.x - h.rx, t.y + depth - 5, 2 * h.rx, 9, 0, 0.12f), kOw);
      k.circleS(t.x, t.y - 2, 6.5f, k.lit(kWhite, t.x - 6, t.y - 8, 12, 12, 0, 0.15f), kOw);
      return;
    }
    case Topper::Flower:
      flower(k, {t.x + h.rx * 0.5f, t.y + 2}, 6.5f, s.accent);
      return;
    case Topper::Viking: {
      const float depth = h.ry * 0.5f;
      // The horns go before the helmet so the dome covers their roots; `side` mirrors them.
      for (float side : {-1.f, 1.f}) {
        const Vec2 b{c.x + side * (h.rx - 4), t.y + depth - 6};
        k.polygonS({b + Vec2{0, 4}, b + Vec2{side * 8, -4}, b + Vec2{side * 12, -17}, b + Vec2{side * 15, -4},
                    b + Vec2{side * 6, 6}},
                   k.lit(rgb(0xFFF1C9), b.x - 8, b.y - 17, 16, 23), kOw);
      }
      k.polygonS(dome(h, depth), k.lit(s.accent, c.x - h.rx, t.y, 2 * h.rx, depth, 0.35f, 0.2f), kOw);
      k.polygon(bodyBand(h, depth - 5, depth + 0.5f), eng::shade(rgb(0xFFC82E), -0.05f));
      // The rivets sit at depth - 2.2, nearly the middle of the rim, which runs from depth - 5 to
      // depth + 0.5.
      for (float dx : {-18.f, -6.f, 6.f, 18.f}) k.circle(t.x + dx, t.y + depth - 2.2f, 1.4f, rgb(0x8A5A12));
      return;
    }
    case Topper::Antenna: {
      // The stem ends at 11 above the crown, inside the ball that is centred at 13 with radius
      // 4.5, so the two always join.
      k.inkedLine({t.x, t.y + 2}, {t.x, t.y - 11}, 2.4f, rgb(0x6C7A8E), 1.5f);
      k.circleS(t.x, t.y - 13, 4.5f, k.lit(s.accent, t.x - 4, t.y - 17, 9, 9, 0.4f, 0.1f), kOw);
      for (float side : {-1.f, 1.f})
        k.roundRectS(c.x + side * (h.rx + 1) - 3.5f, c.y - 10, 7, 12, 3, k.lit(rgb(0x8A97AB), c.x + side * h.rx - 4, c.y - 10, 8, 12), kOw * 0.8f);
      return;
    }
    case Topper::Bandana: {
      const float depth = h.ry * 0.42f;
      const auto cloth = dome(h, depth, 1.2f);
      k.polygonS(cloth, k.lit(s.accent, c.x - h.rx, t.y, 2 * h.rx, depth), kOw);
      // Dots further from the middle are set lower, to follow the curve of the cloth.
      for (Vec2 d : {Vec2{-12, 5}, Vec2{0, 2}, Vec2{11, 6}, Vec2{-20, 10}, Vec2{20, 10}})
        k.circle(t.x + d.x, t.y + d.y, 1.8f, withAlpha(kWhite, 230));
      const Vec2 knot{c.x + h.rx - 2, t.y + depth - 2};
      k.polygonS({knot, {knot.x + 12, knot.y + 3}, {knot.x + 9, knot.y + 14}}, k.lit(s.accent, knot.x, knot.y, 12, 14), kOw * 0.8f);
      k.circleS(knot.x, knot.y, 3.5f, s.accent, kOw * 0.8f, false);
      return;
    }
    case Topper::TopHat: {
      const float brimY = t.y + 4;
      k.roundRectS(t.x - 12, brimY - 22, 24, 23, 3, k.lit(s.accent, t.x - 12, brimY - 22, 24, 23, 0.25f, 0.1f), kOw);
      // Inset by kOw on both sides so the ribbon stays within the hat's outline. The brim is drawn
      // last and covers the bottom of the hat.
      k.rect(t.x - 12 + kOw, brimY - 8, 24 - 2 * kOw, 4.5f, rgb(0xEF4438));
      k.roundRectS(t.x - 19, brimY - 2.5f, 38, 6, 3, eng::shade(s.accent, 0.1f), kOw);
      return;
    }
    default: return;
  }
}

}  // namespace game::art
