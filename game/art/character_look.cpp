/*
 * Paints the playable character from a Skin and one of three poses, the pose being chosen by the
 * name of the frame. The look is cached by skin, and its painter lays the figure down from back to
 * front: rear extras and topper, arms, feet, body, face, front extras and topper, then the dizzy
 * stars. That order alone decides what covers what. The parts take their places from the Body
 * worked out for the skin and pose, so a change of shape carries through to them.
 */
#include <cmath>
#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/geometry.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/sketch.h"
#include "game/art/skin_parts.h"
#include "game/art/skins.h"
#include "game/art/toppers.h"

namespace game::art {

namespace {

using eng::Vec2;

// Units: a 100 x 110 box, painted at 1.92 px a unit so the hero stays crisp when the
// skin shop shows it larger than in play.
constexpr float kScale = 1.92f;
// In units, not pixels: 3.2 * 1.92 is about 6.1 px. Arms and feet take a fraction of it.
constexpr float kOutline = 3.2f;

// A stubby arm that ends in a round mitten, so it reads as a limb and not a stick.
void drawArm(Sketch& k, const Skin& s, Vec2 shoulder, Vec2 hand) {
  // One paint, lit around the hand, fills both arm and mitten, so no change of colour shows where
  // they meet.
  const auto paint = k.lit(s.body, hand.x - 7, hand.y - 7, 14, 14);
  k.capsuleS(shoulder, hand, 5.4f, paint, kOutline * 0.8f);
  k.circleS(hand.x, hand.y, 6.4f, paint, kOutline * 0.8f, false);
}

// A hook in place of a hand: a short cuff and a curved blade.
void drawHook(Sketch& k, const Skin& s, Vec2 shoulder, Vec2 hand) {
  const auto paint = k.lit(s.body, hand.x - 7, hand.y - 7, 14, 14);
  k.capsuleS(shoulder, hand, 5.4f, paint, kOutline * 0.8f);
  k.roundRectS(hand.x - 5.5f, hand.y - 4, 11, 8, 2.5f, k.lit(rgb(0x6B4A2E), hand.x - 5, hand.y - 4, 11, 8), kOutline * 0.7f, false);
  // The blade bends away from the shoulder: upwards from a raised hand, downwards from a lowered
  // one.
  const bool up = hand.y < shoulder.y;
  const float dir = up ? -1 : 1;
  std::vector<Vec2> blade;
  // Half an ellipse in eleven points. It starts 1 unit left of the hand and 6 beyond it, reaches
  // 12 beyond at i = 5, and ends 9 units to the right, again 6 beyond.
  for (int i = 0; i <= 10; ++i) {
    const float a = 3.14159f * static_cast<float>(i) / 10.f;
    blade.push_back({hand.x + 4 - 5 * std::cos(a), hand.y + dir * (6 + 6 * std::sin(a))});
  }
  k.inkedPolyline(blade, 2.6f, k.lit(s.extraColor, hand.x - 2, hand.y, 10, 12, 0.4f, 0.2f), 1.4f);
}

// The shoulders sit 4 units inside the body's half-width, so the body, painted afterwards, hides
// where the arms begin. They lift for a rise and droop when dazed. Only the right hand can give
// way to a hook.
void drawArms(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  const float side = b.rx - 4;
  const float shoulderDy = pose == Pose::Rising ? -4 : pose == Pose::Dazed ? 6 : 2;
  drawArm(k, s, {b.cx - side, b.cy + shoulderDy}, leftHand(pose, b));
  const Vec2 right{b.cx + side, b.cy + shoulderDy};
  if (replacesRightHand(s))
    drawHook(k, s, right, rightHand(pose, b));
  else
    drawArm(k, s, right, rightHand(pose, b));
}

// Like the arms, the feet must come before the body, which covers their upper edge. In a rise they
// hang taller and closer together; a dazed character sprawls, with feet 17 units from the middle
// instead of 13.
void drawFeet(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  if (s.shape == Shape::Ghost) return;  // it floats on its skirt
  const float bottom = b.cy + b.ry;
  if (pose == Pose::Rising) {
    for (float x : {b.cx - 10, b.cx + 10})
      k.ellipseS(x, bottom + 3, 7.5f, 8, k.lit(s.feet, x - 8, bottom - 5, 16, 16), kOutline * 0.85f);
    return;
  }
  const float spread = pose == Pose::Dazed ? 17 : 13;
  for (float x : {b.cx - spread, b.cx + spread})
    k.ellipseS(x, bottom + 1, 11, 6.5f, k.lit(s.feet, x - 11, bottom - 6, 22, 13), kOutline * 0.85f);
}

void drawBody(Sketch& k, const Skin& s, const Body& b) {
  k.polygonS(bodyOutline(s, b), k.lit(s.body, b.cx - b.rx, b.cy - b.ry, 2 * b.rx, 2 * b.ry, 0.3f, 0.2f), kOutline);
  const auto inside = bodyInside(s, b, kOutline);
  // The belly's centre is 0.55 ry down and its half-height 0.5 ry, so its lowest point would lie
  // at 1.05 ry, below the body. Clipping it to the inside outline cuts that overhang away.
  const auto belly = ellipsePoints(b.cx, b.cy + b.ry * 0.55f, b.rx * 0.62f, b.ry * 0.5f, 48);
  k.polygon(clipConvex(belly, inside), k.vertical(b.cy, eng::shade(s.belly, 0.3f), b.cy + b.ry, s.belly));
  if (s.speckled) {
    // Fractions of the body's radii, so the speckles follow its shape. The farthest is about 0.74
    // of the way from the centre to the edge.
    const Vec2 dots[] = {{-0.55f, -0.35f}, {0.5f, -0.5f}, {0.62f, 0.1f}, {-0.7f, 0.15f}, {0.15f, -0.72f}};
    for (auto d : dots) k.star(b.cx + d.x * b.rx, b.cy + d.y * b.ry, 3.2f, 1.3f, 4, rgb(0xFFF3A8));
  }
  // The soft gloss is what makes a flat ellipse read as a round, shiny body.
  k.ellipse(b.cx - b.rx * 0.45f, b.cy - b.ry * 0.55f, b.rx * 0.22f, b.ry * 0.13f, withAlpha(kWhite, 120));
}

// The look offset moves the pupil and both glints together, which keeps the shine on the pupil. It
// has to stay small: in a rise the pupil's top comes to 3.5 + 7.6 = 11.1 of the white's 12.5. The
// scale changes the radii but not these offsets.
void drawEye(Sketch& k, float x, float y, Vec2 look, float scale = 1) {
  k.ellipseS(x, y, 10 * scale, 12.5f * scale, kWhite, 1.8f, false);
  k.ellipse(x + look.x, y + look.y, 6.2f * scale, 7.6f * scale, rgb(0x2A1F3D));
  k.circle(x + look.x - 2.2f, y + look.y - 3, 2.6f * scale, kWhite);
  k.circle(x + look.x + 2.2f, y + look.y + 2.6f, 1.1f * scale, withAlpha(kWhite, 200));
}

void drawXEye(Sketch& k, float x, float y) {
  k.line({x - 6, y - 6}, {x + 6, y + 6}, 4, kInk);
  k.line({x - 6, y + 6}, {x + 6, y - 6}, 4, kInk);
}

// Marks drawn under the eyes: patches, muzzles, masks, the frog's lids.
void drawFaceBase(Sketch& k, const Skin& s, const Body& b, float l, float r, float& ey) {
  // ey is a reference because the frog's case moves the eyes. Whatever is placed by eye height
  // must therefore be drawn after this call; the other faces leave the value as it came.
  switch (s.face) {
    case Face::Panda:
      for (float x : {l, r}) k.ellipse(x + (x < b.cx ? -1.5f : 1.5f), ey + 1.5f, 13, 14.5f, s.feet);
      return;
    case Face::Frog:
      // The eyes sit on top of the head, in lids of their own.
      ey = b.top() + 4;
      // Two units further out than l and r, the same shift drawFace gives the frog's eyes, so each
      // eye is centred in its lid.
      for (float x : {l - 2, r + 2})
        k.circleS(x, ey, 13.5f, k.lit(s.body, x - 13, ey - 13, 26, 26, 0.3f, 0.2f), kOutline * 0.9f, false);
      return;
    case Face::Muzzle:
      k.ellipseS(b.cx, ey + 17, 15, 11, k.lit(s.belly, b.cx - 15, ey + 6, 30, 22), 2, false);
      return;
    case Face::Mask: {
      // White cheeks meeting under the nose, as a fox has them.
      const std::vector<Vec2> cheeks = {{b.cx - b.rx + 4, ey + 2}, {b.cx - 6, ey + 6}, {b.cx, ey + 12},
                                        {b.cx + 6, ey + 6},        {b.cx + b.rx - 4, ey + 2}, {b.cx + b.rx - 8, ey + 16},
                                        {b.cx, ey + 27},           {b.cx - b.rx + 8, ey + 16}};
      // The cheeks reach to within 4 units of the body's full width, where its side may already
      // curve inwards, so they are cut to the inside of the outline.
      k.polygon(clipConvex(roundCorners(cheeks, 4), bodyInside(s, b, kOutline)), s.belly);
      return;
    }
    default: return;
  }
}

// Marks drawn over the eyes and the mouth.
void drawFaceTop(Sketch& k, const Skin& s, Pose pose, const Body& b, float l, float r, float ey) {
  switch (s.face) {
    case Face::Lashes:
      for (float side : {-1.f, 1.f}) {
        const float x = side < 0 ? l : r;
        for (int i = 0; i < 3; ++i) {
          // Degrees, with y growing downwards: 200, 222 and 244 for the left eye, -20, -42 and -64
          // for the right, mirrored fans over the outer corners. The factor 0.01745 turns them
          // into radians, and the radii 10.5 and 12.5 put the roots near the rim of the white.
          const float a = (side < 0 ? 200.f : -20.f) + side * static_cast<float>(i) * -22.f;
          const Vec2 from{x + 10.5f * std::cos(a * 0.01745f), ey + 12.5f * std::sin(a * 0.01745f) - 1};
          const Vec2 to = from + Vec2{std::cos(a * 0.01745f) * 5.5f, std::sin(a * 0.01745f) * 5.5f - 1.5f};
          k.line(from, to, 2.2f, kInk);
        }
      }
      return;
    case Face::Whiskers:
      k.polygonS({{b.cx - 4, ey + 8}, {b.cx + 4, ey + 8}, {b.cx, ey + 12.5f}}, rgb(0xFF8FB1), 1.4f, false);
      // The roots take 0.4 of dy and the tips all of it, so the whiskers fan out: the roots spread
      // over 4 units and the tips over 10.
      for (float side : {-1.f, 1.f})
        for (float dy : {-3.f, 2.f, 7.f})
          k.line({b.cx + side * 13, ey + 12 + dy * 0.4f}, {b.cx + side * (b.rx + 9), ey + 8 + dy}, 1.8f, kInk);
      return;
    case Face::Fangs:
      // A dazed face has a wavy line for a mouth and crosses for eyes, so both the fangs and the
      // brows are left out.
      if (pose == Pose::Dazed) return;
      for (float side : {-1.f, 1.f})
        k.polygonS({{b.cx + side * 6.5f, ey + 13}, {b.cx + side * 2.5f, ey + 13.5f}, {b.cx + side * 4.6f, ey + 19}},
                   kWhite, 1.2f, false);
      // Cross brows: the imp means mischief.
      k.line({l - 8, ey - 17}, {l + 7, ey - 13}, 3, kInk);
      k.line({r - 7, ey - 13}, {r + 8, ey - 17}, 3, kInk);
      return;
    case Face::Buck:
      // The open mouth of a rise, from ey + 12.5 to ey + 23.5, takes up the place of the teeth.
      if (pose == Pose::Rising) return;
      k.roundRectS(b.cx - 5, ey + 13.5f, 4.8f, 6.5f, 1.4f, kWhite, 1.3f, false);
      k.roundRectS(b.cx + 0.2f, ey + 13.5f, 4.8f, 6.5f, 1.4f, kWhite, 1.3f, false);
      return;
    case Face::Muzzle:
    case Face::Mask:
      k.ellipseS(b.cx, ey + 10, 5, 3.6f, k.lit(rgb(0x2A1F3D), b.cx - 5, ey + 7, 10, 7, 0.4f, 0), 1, false);
      return;
    case Face::Goggles: {
      const float gy = ey - 15;
      // The strap begins as a bar across the full 100 units and is cut to the body's outline, so
      // it ends at the head whatever the skin's width.
      const auto band = clipConvex({{0, gy - 3}, {100, gy - 3}, {100, gy + 3}, {0, gy + 3}}, bodyOutline(s, b, -1.5f));
      k.polygonS(band, rgb(0x6B4A2E), 1.4f, false);
      for (float x : {l, r}) {
        k.circleS(x, gy, 8.5f, k.lit(rgb(0xC98A12), x - 8, gy - 8, 17, 17, 0.4f, 0.2f), 1.8f, false);
        k.circle(x, gy, 5.6f, eng::Paint::linear(k.at(x - 5, gy - 5), rgb(0xBDF4FF), k.at(x + 5, gy + 5), rgb(0x3FA7FF)));
        k.circle(x - 2, gy - 2, 1.6f, withAlpha(kWhite, 220));
      }
      return;
    }
    default: return;
  }
}

void drawFace(Sketch& k, const Skin& s, Pose pose, const Body& b) {
  float ey = b.cy - b.ry * 0.2f;
  const float ex = b.rx * 0.33f;
  const float l = b.cx - ex, r = b.cx + ex;
  drawFaceBase(k, s, b, l, r, ey);
  // The mouth and blush hang from my, not ey. The frog's eyes have moved to the top of the head,
  // so its mouth goes back to the usual eye height; a muzzle or mask needs 4 units more to make
  // room for the nose.
  const float my = s.face == Face::Frog ? b.cy - b.ry * 0.2f : s.face == Face::Muzzle || s.face == Face::Mask ? ey + 4 : ey;

  if (s.face != Face::Helmet) {
    k.ellipse(l - 9, my + 13, 5.2f, 3.2f, rgb(0xFF6F91, 140));
    k.ellipse(r + 9, my + 13, 5.2f, 3.2f, rgb(0xFF6F91, 140));
  }

  // Crosses replace the eyes of every face, shades, visor and patch included. This branch returns
  // early, so it has to call drawFaceTop itself to keep noses, whiskers and goggles.
  if (pose == Pose::Dazed) {
    drawXEye(k, l, ey);
    drawXEye(k, r, ey);
    std::vector<Vec2> wave;
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.f;
      // 12.566 is four pi: two full waves across 16 units, sampled at six steps a wave.
      wave.push_back({b.cx - 8 + 16 * t, my + 17 + 2.2f * std::sin(t * 12.566f)});
    }
    k.polyline(wave, 2.8f, kInk);
    drawFaceTop(k, s, pose, b, l, r, ey);
    return;
  }

  // The gaze goes where the character is heading: up in a rise, down otherwise.
  const Vec2 look = pose == Pose::Rising ? Vec2{0.5f, -3.5f} : Vec2{1.2f, 2.5f};
  if (s.face == Face::Shades) {
    k.roundRectS(l - 12, ey - 8, 24, 15, 6, k.lit(rgb(0x2A1F3D), l - 12, ey - 8, 24, 15, 0.2f, 0), 1.6f, false);
    k.roundRectS(r - 12, ey - 8, 24, 15, 6, k.lit(rgb(0x2A1F3D), r - 12, ey - 8, 24, 15, 0.2f, 0), 1.6f, false);
    k.line({l + 10, ey - 4}, {r - 10, ey - 4}, 3, kInk);
    k.line({l - 7, ey - 4}, {l - 2, ey - 7}, 2.2f, withAlpha(kWhite, 170));
    k.line({r - 7, ey - 4}, {r - 2, ey - 7}, 2.2f, withAlpha(kWhite, 170));
  } else if (s.face == Face::Visor) {
    k.roundRectS(l - 13, ey - 9, r - l + 26, 19, 9.5f,
                 eng::Paint::linear(k.at(l, ey - 9), rgb(0x7DF3FF), k.at(r, ey + 10), rgb(0x2A8FD6)), 2, false);
    // The visor's lights follow the gaze at only 0.5 and 0.4 of its strength, which keeps them
    // well inside the 19-unit band.
    k.ellipse(l + look.x * 0.5f, ey + look.y * 0.4f, 4.5f, 5, kWhite);
    k.ellipse(r + look.x * 0.5f, ey + look.y * 0.4f, 4.5f, 5, kWhite);
  } else if (s.face == Face::EyePatch) {
    drawEye(k, l, ey, look);
    k.line({b.cx - b.rx * 0.8f, ey - 13}, {b.cx + b.rx * 0.85f, ey - 4}, 2.6f, kInk);
    k.ellipseS(r, ey + 1, 10.5f, 10, rgb(0x2A1F3D), 1.6f, false);
  } else {
    const float scale = s.face == Face::Frog ? 0.85f : 1;
    drawEye(k, l - (s.face == Face::Frog ? 2 : 0), ey, look, scale);
    drawEye(k, r + (s.face == Face::Frog ? 2 : 0), ey, look, scale);
  }

  if (pose == Pose::Rising) {
    k.ellipseS(b.cx, my + 18, 6.5f, 5.5f, rgb(0x5A1F2E), 1.8f, false);
    k.ellipse(b.cx, my + 20.5f, 3.8f, 2.2f, rgb(0xFF7A8A));
  } else if (s.face == Face::Frog) {
    k.arc(b.cx, my + 6, 14, 2.8f, 25, 155, kInk);
  } else {
    k.arc(b.cx, my + 12, 6, 2.8f, 30, 150, kInk);
  }
  drawFaceTop(k, s, pose, b, l, r, ey);
}

void drawDizzyStars(Sketch& k, const Body& b) {
  // The ring floats 7 units above the body. Its halves have two tones, so it reads as a tilted
  // orbit, and the stars go on last to lie over both.
  const float y = b.cy - b.ry - 7;
  k.polyline(ellipsePoints(b.cx, y, 27, 6, 40, 180, 360), 1.8f, rgb(0x9C8FBF));
  k.polyline(ellipsePoints(b.cx, y, 27, 6, 40, 0, 180), 1.8f, rgb(0xC9C0E0));
  const Vec2 stars[] = {{b.cx - 25, y + 1}, {b.cx + 3, y - 6}, {b.cx + 24, y + 3}};
  for (auto st : stars) k.starS(st.x, st.y, 7, 3.2f, 5, k.lit(rgb(0xFFD23F), st.x - 7, st.y - 7, 14, 14), 1.6f);
}

void paintCharacter(eng::Painter& p, const Skin& s, Pose pose) {
  Sketch k(p, kScale);
  const Body b = bodyFor(s, pose);
  // The topper is anchored at cy - ry, the top of the body's ellipse, so it moves along when a
  // pose changes the body.
  const Head head{{b.cx, b.cy - b.ry}, b.rx, b.ry};
  drawExtraBack(k, s, pose, b);
  drawTopperBack(k, s, head);
  drawArms(k, s, pose, b);
  drawFeet(k, s, pose, b);
  drawBody(k, s, b);
  drawFace(k, s, pose, b);
  drawExtraFront(k, s, pose, b);
  drawTopperFront(k, s, head);
  if (pose == Pose::Dazed) drawDizzyStars(k, b);
}

}  // namespace

eng::LookPtr character(int skinIndex) {
  const int n = kSkinCount;
  // In C++ the remainder keeps the sign of the index, so it is shifted and reduced again. With 5
  // skins, -1 becomes 4 and 7 becomes 2. kSkinCount must be above zero.
  const int key = ((skinIndex % n) + n) % n;
  return cachedLook(key, [key] {
    // The painter captures s by reference, so the skin returned here must live for as long as the
    // look can still paint.
    const Skin& s = skin(key);
    return std::make_shared<DrawnLook>(
        eng::Vec2{100 * kScale, 110 * kScale},
        [&s](eng::Painter& p, const std::string& frame) {
          // Any name but these two gives the falling pose. The strings must match the ones passed
          // to firstFlagOn below.
          const Pose pose = frame == "Morreu" ? Pose::Dazed : frame == "Subindo" ? Pose::Rising : Pose::Falling;
          paintCharacter(p, s, pose);
        },
        firstFlagOn({"Morreu", "Subindo"}));
  });
}

}  // namespace game::art
