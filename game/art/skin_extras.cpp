/*
 * Draws what a skin wears or carries, in two passes around the body. drawExtraBack paints the
 * parts the body should overlap and drawExtraFront those that lie over it; an extra such as the
 * cape has a piece in each. Every part is placed from the Body's centre and radii, so it follows
 * the stretched shapes, and many shift with the pose. Held items start from leftHand and
 * rightHand. y grows downwards, so adding to it lowers a part.
 */
#include <cmath>

#include "game/art/colors.h"
#include "game/art/geometry.h"
#include "game/art/skin_parts.h"

namespace game::art {

namespace {

using eng::Vec2;

// Rim width of the main pieces; smaller parts take a fraction of it so the ink doesn't swamp them.
constexpr float kOw = 2.6f;

std::vector<Vec2> turnedEllipse(Vec2 c, float rx, float ry, float deg) {
  // Built around the origin and moved to c only after turning; otherwise the rotation would swing
  // the centre away too.
  auto pts = ellipsePoints(0, 0, rx, ry, 40);
  for (auto& p : pts) p = c + eng::rotated(p, deg);
  return pts;
}

// A curve through three points, for tails and flying cloth.
std::vector<Vec2> curve(Vec2 a, Vec2 control, Vec2 b, int steps = 16) {
  // A quadratic Bezier: at t 0.5 it is a quarter of a, half of control and a quarter of b, so the
  // curve bends towards control without reaching it. It returns steps + 1 points, with b last,
  // which lets the tails use back() as their tip. steps must be at least 1.
  std::vector<Vec2> pts;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float u = 1 - t;
    pts.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
  }
  return pts;
}

void backpack(Sketch& k, const Skin& s, const Body& b) {
  // Of the pack's 24 units, 7 stick out past the body's left edge and the rest is tucked behind
  // it.
  const float x = b.cx - b.rx - 7, y = b.cy - b.ry * 0.45f;
  k.roundRectS(x, y, 24, 38, 7, k.lit(s.extraColor, x, y, 24, 38), kOw);
  k.roundRectS(x + 2, y + 20, 12, 12, 3, k.lit(eng::shade(s.extraColor, -0.15f), x + 2, y + 20, 12, 12), kOw * 0.7f, false);
}

void cape(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  const float flare = pose == Pose::Rising ? 4 : pose == Pose::Dazed ? 14 : 10;
  const float y0 = b.cy - b.ry * 0.35f, hem = b.bottom() + (pose == Pose::Rising ? 6 : 1);
  std::vector<Vec2> pts = {{b.cx - b.rx * 0.6f, y0}, {b.cx + b.rx * 0.6f, y0}, {b.cx + b.rx + flare, hem}};
  // The hem goes right to left, with odd points 4 units lower for a ragged edge. For a falling egg
  // it spans x 95 to 5.
  for (int i = 1; i < 6; ++i) {
    const float t = static_cast<float>(i) / 6.f;
    pts.push_back({b.cx + b.rx + flare - t * 2 * (b.rx + flare), hem + (i % 2 ? 4.f : 0.f)});
  }
  pts.push_back({b.cx - b.rx - flare, hem});
  k.polygonS(pts, k.lit(s.extraColor, b.cx - b.rx - flare, y0, 2 * (b.rx + flare), hem - y0, 0.3f, 0.25f), kOw);
}

// The gold clasps that hold the cape at the shoulders.
void clasps(Sketch& k, const Body& b) {
  // Part of the cape, but drawn in the front pass because the body would cover them.
  for (float side : {-1.f, 1.f}) {
    const Vec2 c{b.cx + side * b.rx * 0.78f, b.cy - b.ry * 0.05f};
    k.circleS(c.x, c.y, 4.2f, k.lit(rgb(0xFFC82E), c.x - 4, c.y - 4, 8, 8, 0.4f, 0.2f), kOw * 0.7f, false);
  }
}

void cottonTail(Sketch& k, const Skin& s, const Body& b) {
  const Vec2 c{b.cx + b.rx * 0.86f, b.cy + b.ry * 0.5f};
  // The three puffs share one gradient box, so they are shaded as a single ball.
  for (Vec2 d : {Vec2{0, 0}, Vec2{4, -4}, Vec2{5, 3}})
    k.circleS(c.x + d.x, c.y + d.y, 7, k.lit(s.extraColor, c.x - 6, c.y - 8, 16, 16, 0, 0.12f), kOw * 0.8f);
}

void catTail(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  // Added to y, so in the dazed pose the tail droops: its bend by 12 units and its tip by 24.
  const float lift = pose == Pose::Dazed ? 12 : 0;
  const auto tail = curve({b.cx + b.rx * 0.6f, b.bottom() - 6}, {b.cx + b.rx + 22, b.cy + 6 + lift},
                          {b.cx + b.rx + 8, b.top() + 10 + lift * 2});
  k.inkedPolyline(tail, 6.5f, s.extraColor, kOw);
  const Vec2 tip = tail.back();
  k.circleS(tip.x, tip.y, 4.4f, eng::shade(s.extraColor, -0.25f), kOw * 0.8f, false);
}

void devilTail(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  const float sway = pose == Pose::Rising ? 8 : 0;
  const auto tail = curve({b.cx + b.rx * 0.5f, b.bottom() - 5}, {b.cx + b.rx + 16, b.bottom() + 4},
                          {b.cx + b.rx + 10, b.cy - 4 + sway});
  k.inkedPolyline(tail, 3.2f, s.extraColor, kOw * 0.8f);
  const Vec2 t = tail.back();
  // The last point pulls the base in to the end of the tail, giving a barbed head and not a plain
  // triangle.
  k.polygonS({{t.x - 7, t.y + 2}, {t.x + 1, t.y - 11}, {t.x + 7, t.y + 3}, {t.x, t.y}}, k.lit(s.extraColor, t.x - 7, t.y - 11, 14, 14), kOw * 0.8f);
}

void sword(Sketch& k, const Skin& s, const Body& b) {
  // low lies well within the body, which hides that end of the blade; the grip rises past the
  // right shoulder.
  const Vec2 low{b.cx - b.rx * 0.6f, b.cy + b.ry * 0.4f};
  const Vec2 guard{b.cx + b.rx * 0.72f, b.top() + 9};
  const Vec2 pommel{b.cx + b.rx + 9, b.top() - 5};
  k.inkedLine(low, guard, 4.5f, s.extraColor, kOw * 0.8f);
  k.inkedLine(guard, pommel, 4.2f, rgb(0x2B2B3A), kOw * 0.8f);
  for (float t : {0.3f, 0.6f}) {
    const Vec2 p = guard + (pommel - guard) * t;
    k.circle(p.x, p.y, 2.2f, rgb(0xEF3B3B));
  }
  // A quarter turn of the grip's direction gives the crossguard. Reaching 0.35 of the grip's
  // length each way, it keeps its proportion and angle when the body changes size.
  const Vec2 across = eng::rotated((pommel - guard) * 0.35f, 90);
  k.inkedLine(guard - across, guard + across, 3.6f, rgb(0xFFC82E), kOw * 0.7f);
  k.circleS(pommel.x, pommel.y, 3.2f, rgb(0xFFC82E), kOw * 0.7f, false);
}

void wing(Sketch& k, const Skin& s, Pose pose, const Body& b, float side) {
  // Negative lifts the wing tip, so the wings go up when rising and sag when dazed. side mirrors
  // the x offsets.
  const float rise = pose == Pose::Rising ? -10 : pose == Pose::Dazed ? 8 : 0;
  const Vec2 root{b.cx + side * b.rx * 0.55f, b.cy - b.ry * 0.15f};
  const Vec2 tip{b.cx + side * (b.rx + 22), b.cy - b.ry * 0.95f + rise};
  std::vector<Vec2> pts = {root, tip};
  // Each step adds a point pushed outwards and then one on the trailing edge, making three feather
  // ends. The last edge point is 26 units below the tip when falling and 31 when rising.
  for (int i = 1; i <= 3; ++i) {
    const float t = static_cast<float>(i) / 3.f;
    const Vec2 edge{tip.x - side * 8 * t - side * (b.rx * 0.3f) * t, tip.y + (26 - rise * 0.5f) * t};
    pts.push_back(edge + Vec2{side * 4, -2});
    pts.push_back(edge);
  }
  pts.push_back({b.cx + side * b.rx * 0.5f, b.cy + b.ry * 0.2f});
  // The left wing's tip is left of its root and the right wing's is not, so the gradient box
  // starts at whichever is smaller.
  k.polygonS(roundCorners(pts, 2.5f), k.lit(s.extraColor, std::min(root.x, tip.x), tip.y, 30, 36, 0, 0.22f), kOw);
  // Two feather lines so the white reads as a wing on a pale sky.
  for (float t : {0.35f, 0.7f})
    k.line(root + (tip - root) * 0.25f, Vec2{tip.x - side * 10 * t, tip.y + 22 * t}, 1.6f, rgb(0xC9C0E0));
}

void foxTail(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  const float lift = pose == Pose::Rising ? 8 : 0;
  const Vec2 c{b.cx - b.rx - 5, b.cy + 2 - lift};
  const auto fur = turnedEllipse(c, 10, 22, -28);
  k.polygonS(fur, k.lit(s.extraColor, c.x - 12, c.y - 22, 24, 44), kOw);
  // The offset is turned by the same -28 degrees as the fur, which keeps the white end on the
  // tail's long axis.
  const Vec2 tipCentre = c + eng::rotated({0, -18}, -28);
  // Clipped to a fur ellipse 1.56 units smaller, so the white doesn't paint over the ink rim.
  k.polygon(clipConvex(turnedEllipse(tipCentre, 9, 10, -28), turnedEllipse(c, 10 - kOw * 0.6f, 22 - kOw * 0.6f, -28)), kWhite);
}

void jetpack(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  const float y = b.cy - b.ry * 0.5f;
  for (float side : {-1.f, 1.f}) {
    const float x = b.cx + side * (b.rx - 2) - 8;
    // No flame when dazed. It starts at y + 34 and goes down before the tank, whose bottom at y +
    // 36 hides the flame's flat root. Rising more than doubles its length, from 10 to 22.
    if (pose != Pose::Dazed) {
      const float flame = pose == Pose::Rising ? 22 : 10;
      k.glow(x + 8, y + 36 + flame * 0.4f, 9, withAlpha(rgb(0xFFB23F), 160), 5);
      k.polygon({{x + 2, y + 34}, {x + 8, y + 34 + flame}, {x + 14, y + 34}}, rgb(0xFF7A2E));
      k.polygon({{x + 5, y + 34}, {x + 8, y + 30 + flame * 0.6f}, {x + 11, y + 34}}, rgb(0xFFE15A));
    }
    k.roundRectS(x, y, 16, 36, 7, k.lit(rgb(0xC9D3E0), x, y, 16, 36, 0.35f, 0.2f), kOw);
    k.rect(x + kOw, y + 8, 16 - 2 * kOw, 5, s.extraColor);
  }
}

void beard(Sketch& k, const Skin& s, const Body& b) {
  const float top = b.cy + b.ry * 0.28f;
  std::vector<Vec2> pts = {{b.cx - b.rx * 0.62f, top - 4}, {b.cx + b.rx * 0.62f, top - 4}};
  const float tipY = b.bottom() + 13;
  // Down the right side to the tip, with odd steps bulging 3 units. Step 4 lands exactly on (cx,
  // tipY), so the left side climbs back from step 3 and doesn't repeat the tip.
  for (int i = 1; i <= 4; ++i) {
    const float t = static_cast<float>(i) / 4.f;
    pts.push_back({b.cx + b.rx * 0.62f * (1 - t) + (i % 2 ? 3.f : 0.f), top - 4 + (tipY - top + 4) * t});
  }
  for (int i = 3; i >= 1; --i) {
    const float t = static_cast<float>(i) / 4.f;
    pts.push_back({b.cx - b.rx * 0.62f * (1 - t) - (i % 2 ? 3.f : 0.f), top - 4 + (tipY - top + 4) * t});
  }
  k.polygonS(roundCorners(pts, 3), k.lit(s.extraColor, b.cx - b.rx * 0.6f, top, b.rx * 1.2f, tipY - top, 0, 0.15f), kOw);
  for (float dx : {-7.f, 0.f, 7.f})
    k.line({b.cx + dx, top + 4}, {b.cx + dx * 0.6f, tipY - 8}, 1.4f, withAlpha(rgb(0x9C8FBF), 150));
}

void scarf(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  const float y = b.cy + b.ry * 0.42f;
  // The loose end trails against the motion: 12 units up when falling, 12 down when rising.
  const float flutter = pose == Pose::Rising ? 12 : pose == Pose::Dazed ? 4 : -12;
  const Vec2 knot{b.cx + b.rx * 0.45f, y + 1};
  const std::vector<Vec2> tail = {knot + Vec2{-2, -4}, {b.cx + b.rx + 9, y + flutter - 5},
                                  {b.cx + b.rx + 11, y + flutter + 3}, knot + Vec2{2, 5}};
  k.polygonS(tail, k.lit(s.extraColor, knot.x, y - 6, 24, 16), kOw);
  // The inset of -1.5 makes the clip slightly larger than the body, so the band wraps over its
  // edge. It is drawn after the tail to cover the knot.
  const auto band = clipConvex({{0, y - 5}, {100, y - 5}, {100, y + 5}, {0, y + 5}}, bodyOutline(s, b, -1.5f));
  k.polygonS(band, k.lit(s.extraColor, b.cx - b.rx, y - 5, 2 * b.rx, 10), kOw * 0.8f, false);
  for (float dx : {-0.55f, -0.15f, 0.25f})
    k.line({b.cx + dx * b.rx, y - 4}, {b.cx + dx * b.rx + 3, y + 4}, 2.2f, withAlpha(kWhite, 200));
}

void tutu(Sketch& k, const Skin& s, const Body& b) {
  const float y = b.cy + b.ry * 0.5f, w = b.rx * 1.28f;
  std::vector<Vec2> pts;
  const auto topEdge = ellipsePoints(b.cx, y - 1, w * 0.78f, 4, 20, 180, 360);
  pts.insert(pts.end(), topEdge.begin(), topEdge.end());
  constexpr int kFrills = 7;
  // The waist arc ended on the right, so the frills run back to the left. Of the 15 points the 7
  // odd ones hang 5 units lower, one for each frill.
  for (int i = 0; i <= kFrills * 2; ++i) {
    const float t = static_cast<float>(i) / (kFrills * 2);
    pts.push_back({b.cx + w - 2 * w * t, y + 7 + (i % 2 ? 5.f : 0.f)});
  }
  k.polygonS(pts, k.lit(s.extraColor, b.cx - w, y - 5, 2 * w, 17, 0.3f, 0.1f), kOw);
}

void shield(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  // Moved in from the hand towards the body, and covers the hand's position in whatever pose.
  const Vec2 c = leftHand(pose, b) + Vec2{9, 4};
  k.circleS(c.x, c.y, 12.5f, k.lit(s.extraColor, c.x - 12, c.y - 12, 25, 25), kOw);
  k.ring(c.x, c.y, 9.8f, 2.2f, rgb(0xB9C4D6));
  k.line({c.x - 9, c.y}, {c.x + 9, c.y}, 2, withAlpha(kInk, 90));
  k.line({c.x, c.y - 9}, {c.x, c.y + 9}, 2, withAlpha(kInk, 90));
  k.circleS(c.x, c.y, 4, k.lit(rgb(0xFFC82E), c.x - 4, c.y - 4, 8, 8, 0.4f, 0.1f), kOw * 0.6f, false);
}

void bamboo(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  const Vec2 h = rightHand(pose, b);
  // The cane passes by the hand, 14 units below it and 28 above. Joints and leaf sit at fractions
  // of that length, so they move with it if these ends change.
  const Vec2 low = h + Vec2{-1, 14}, high = h + Vec2{5, -28};
  k.inkedLine(low, high, 5, s.extraColor, kOw * 0.8f);
  for (float t : {0.3f, 0.65f}) {
    const Vec2 p = low + (high - low) * t;
    k.line(p + Vec2{-3, 0}, p + Vec2{3, 0}, 1.6f, eng::shade(s.extraColor, -0.4f));
  }
  const Vec2 leafRoot = low + (high - low) * 0.8f;
  k.polygonS(turnedEllipse(leafRoot + Vec2{7, -2}, 7, 2.8f, -20), k.lit(s.extraColor, leafRoot.x, leafRoot.y - 5, 14, 6), kOw * 0.7f, false);
}

void wand(Sketch& k, Pose pose, const Body& b, eng::Color star) {
  const Vec2 h = rightHand(pose, b);
  const Vec2 tip = h + Vec2{9, -17};
  k.inkedLine(h, tip, 2.6f, rgb(0x2B2B3A), kOw * 0.6f);
  // The halo goes under the star, so the star's edge stays crisp.
  k.glow(tip.x, tip.y, 7, withAlpha(star, 150), 4);
  k.starS(tip.x, tip.y, 7, 3, 5, k.lit(star, tip.x - 7, tip.y - 7, 14, 14, 0.4f, 0.1f), kOw * 0.7f, false);
}

// The straps come round the shoulders and down the sides, clear of the face.
void straps(Sketch& k, const Skin& s, const Body& b) {
  for (float side : {-1.f, 1.f}) {
    const auto strap = curve({b.cx + side * b.rx * 0.97f, b.cy - b.ry * 0.1f}, {b.cx + side * b.rx * 0.72f, b.cy + b.ry * 0.2f},
                             {b.cx + side * b.rx * 0.7f, b.cy + b.ry * 0.72f}, 10);
    k.inkedPolyline(strap, 3.4f, eng::shade(s.extraColor, -0.2f), 1.2f);
  }
}

void helmet(Sketch& k, const Skin& s, const Body& b) {
  // Sized from the width alone. A falling egg gives a radius of 30.1 with the centre at y 56.1, so
  // the glass rises 3 units above the head.
  const float r = b.rx * 0.86f;
  const Vec2 c{b.cx, b.top() + r - 3};
  k.circle(c.x, c.y, r, withAlpha(rgb(0xBDF4FF), 60));
  k.ring(c.x, c.y, r, 2.6f, kInk);
  k.arc(c.x, c.y, r - 4.5f, 2.6f, 200, 250, withAlpha(kWhite, 220));
  k.circle(c.x + r * 0.5f, c.y - r * 0.55f, 2, withAlpha(kWhite, 220));
  const float y = c.y + r - 1;
  // Last, so the collar covers the bottom of the glass ring.
  k.capsuleS({c.x - r * 0.8f, y}, {c.x + r * 0.8f, y}, 4.2f, k.lit(s.accent, c.x - r, y - 4, 2 * r, 8, 0.4f, 0.2f), kOw * 0.8f, false);
}

}  // namespace

// Hands are up when rising, low when dazed and just below the middle when falling. For a falling
// egg the left one is at (11, 68).
Vec2 leftHand(Pose pose, const Body& b) {
  const float side = b.rx - 4;
  switch (pose) {
    case Pose::Rising: return {b.cx - side - 9, b.cy - 24};
    case Pose::Dazed: return {b.cx - side - 7, b.cy + 17};
    case Pose::Falling: break;
  }
  return {b.cx - side - 8, b.cy + 7};
}

// Mirrors the left hand about cx, so x 11 becomes 89. Changing leftHand moves both.
Vec2 rightHand(Pose pose, const Body& b) {
  const Vec2 l = leftHand(pose, b);
  return {2 * b.cx - l.x, l.y};
}

// Hook has no case in either drawing pass below, so they paint nothing for it.
bool replacesRightHand(const Skin& s) { return s.extra == Extra::Hook; }

void drawExtraBack(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  switch (s.extra) {
    case Extra::Backpack: backpack(k, s, b); return;
    case Extra::Cape: cape(k, s, pose, b); return;
    case Extra::CottonTail: cottonTail(k, s, b); return;
    case Extra::CatTail: catTail(k, s, pose, b); return;
    case Extra::DevilTail: devilTail(k, s, pose, b); return;
    case Extra::Sword: sword(k, s, b); return;
    case Extra::Wings:
      wing(k, s, pose, b, -1);
      wing(k, s, pose, b, 1);
      return;
    case Extra::FoxTail: foxTail(k, s, pose, b); return;
    case Extra::Jetpack: jetpack(k, s, pose, b); return;
    default: return;
  }
}

void drawExtraFront(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  // These cases break where the back pass returns, because the helmet check after the switch must
  // still run.
  switch (s.extra) {
    case Extra::Backpack: straps(k, s, b); break;
    case Extra::Cape: clasps(k, b); break;
    case Extra::Beard: beard(k, s, b); break;
    case Extra::Scarf: scarf(k, s, pose, b); break;
    case Extra::Tutu: tutu(k, s, b); break;
    case Extra::Shield: shield(k, s, pose, b); break;
    case Extra::Bamboo: bamboo(k, s, pose, b); break;
    case Extra::Wand: wand(k, pose, b, s.extraColor); break;
    default: break;
  }
  // Depends on the face and not on the extra, so a helmet can go with any extra and lies over it.
  if (s.face == Face::Helmet) helmet(k, s, b);
}

}  // namespace game::art
