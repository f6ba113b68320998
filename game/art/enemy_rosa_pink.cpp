/*
 * Paints an alien pilot in a flying saucer, stacked from back to front: antennae, head, face,
 * glass dome, then hull and lights. The hull comes late because it hides the bottom of both the
 * head and the dome, which makes the pilot seem to sit inside. The level picks the colours, the
 * antennae, the expression and the number of lights, and must be 1 to 3 to index the tables. A
 * beaten pilot gets crossed-out eyes and no mouth, while the ship is still drawn in full.
 */
#include <cmath>

#include "game/art/enemy_parts.h"
#include "game/art/geometry.h"

namespace game::art {

namespace {

using eng::Vec2;
constexpr float kOw = kEnemyOutline;

// The ball follows the stalk so that it covers the stalk's end.
void antenna(Sketch& k, Vec2 base, Vec2 tip, eng::Color stalk, eng::Color ball, bool spiky) {
  k.inkedLine(base, tip, 2.6f, stalk, 1.6f);
  if (spiky)
    k.starS(tip.x, tip.y, 6.5f, 3, 5, k.lit(ball, tip.x - 6, tip.y - 6, 12, 12, 0.4f, 0.1f), 2, false);
  else
    k.circleS(tip.x, tip.y, 4.6f, k.lit(ball, tip.x - 5, tip.y - 5, 10, 10, 0.4f, 0.1f), 2, false);
}

// An almond alien eye, tilted outwards.
void alienEye(Sketch& k, Vec2 c, float dir, float angry) {
  auto pts = ellipsePoints(0, 0, 7.5f, 5, 32);
  for (auto& p : pts) {
    // The squash has to happen while the points are still centred on 0 and unrotated, where
    // negative y is the upper half. At level 3 `angry` is 0.45, so that half shrinks from 5 to
    // 2.75 and the eye tilts by 32.5 degrees.
    if (angry > 0 && p.y < 0) p.y *= 1 - angry;
    p = c + eng::rotated(p, dir * (28 + angry * 10));
  }
  k.polygonS(pts, rgb(0x1E1530), 1.2f, false, rgb(0x1E1530));
  // The glints ignore `dir`, so both eyes catch the light from the same side.
  k.circle(c.x - 2.2f, c.y - 1.8f, 2, kWhite);
  k.circle(c.x + 2.2f, c.y + 1.4f, 0.9f, withAlpha(kWhite, 200));
}

}  // namespace

void paintRosaPink(Sketch& k, const Mood& m) {
  const eng::Color skins[] = {rgb(0xFF7EC8), rgb(0xE040C8), rgb(0xFF3D8B)};
  const eng::Color hulls[] = {rgb(0xBFC8D8), rgb(0x8FD8E8), rgb(0xFFC83A)};
  const auto skin = m(skins[m.level - 1]);
  const auto hull = m(hulls[m.level - 1]);
  const bool spiky = m.level == 3;

  const Vec2 head{50, 42};
  const float hr = 20;
  // Antennae behind the dome's glass, so the glass reads as in front of them.
  antenna(k, {head.x - 8, head.y - 14}, {head.x - 16, head.y - 31}, m(eng::shade(skin, -0.15f)), m(rgb(0xFFE14D)), spiky);
  antenna(k, {head.x + 8, head.y - 14}, {head.x + 16, head.y - 31}, m(eng::shade(skin, -0.15f)), m(rgb(0xFFE14D)), spiky);
  // The middle tip sits at y 7, so at level 3 its star of radius 6.5 just stays within the top of
  // the box.
  if (m.level >= 2) antenna(k, {head.x, head.y - 17}, {head.x, head.y - 35}, m(eng::shade(skin, -0.15f)), m(rgb(0x7DF3FF)), spiky);

  k.ellipseS(head.x, head.y + 2, hr, hr * 0.95f, k.lit(skin, head.x - hr, head.y - hr, 2 * hr, 2 * hr, 0.3f, 0.2f), kOw);
  k.ellipse(head.x - 7, head.y - 8, 5, 3, withAlpha(kWhite, 120));
  if (m.dead) {
    drawKnockedEye(k, head.x - 8, head.y + 1, 4.5f);
    drawKnockedEye(k, head.x + 8, head.y + 1, 4.5f);
  } else {
    const float angry = m.meanness() * 0.45f;
    alienEye(k, {head.x - 8.5f, head.y + 1}, -1, angry);
    alienEye(k, {head.x + 8.5f, head.y + 1}, 1, angry);
    if (m.level == 3) {
      drawBrow(k, head.x - 8, head.y - 7, 9, 22);
      drawBrow(k, head.x + 8, head.y - 7, 9, -22);
      k.roundRectS(head.x - 6, head.y + 8, 12, 6, 2.5f, rgb(0x5A1F2E), 1.6f, false);
      k.polyline({{head.x - 4.5f, head.y + 9.5f}, {head.x - 2.2f, head.y + 12.5f}, {head.x, head.y + 9.5f},
                  {head.x + 2.2f, head.y + 12.5f}, {head.x + 4.5f, head.y + 9.5f}}, 1.4f, kWhite);
    } else if (m.level == 2) {
      // The level 2 mouth is shifted and covers 20 to 120 degrees, which makes it lopsided; the
      // level 1 smile is even about 90.
      k.arc(head.x + 1.5f, head.y + 7, 4.5f, 2.2f, 20, 120, kInk);
    } else {
      k.arc(head.x, head.y + 8, 4, 2.2f, 30, 150, kInk);
    }
  }

  // The glass dome over the pilot, then the saucer's hull with its running lights.
  k.polygon(ellipsePoints(50, 62, 30, 38, 40, 180, 360), k.linear({28, 28}, withAlpha(rgb(0xE6FBFF), 45), {75, 60}, withAlpha(rgb(0x7DE0FF), 35)));
  k.polyline(ellipsePoints(50, 62, 30, 38, 40, 180, 360), 2.2f, withAlpha(kWhite, 200));
  k.arc(50, 62, 25, 3, 205, 240, withAlpha(kWhite, 230));

  // Drawn before the hull, so only the part below it shows, down to y 83.5.
  k.ellipseS(50, 79, 12, 4.5f, k.lit(m(eng::shade(hull, -0.25f)), 38, 74, 24, 9), kOw * 0.8f);
  k.ellipseS(50, 69, 43, 11, k.lit(hull, 7, 58, 86, 22, 0.35f, 0.25f), kOw);
  k.ellipse(50, 65.5f, 33, 4, withAlpha(kWhite, 90));
  const eng::Color lights[] = {m(rgb(0xFFE14D)), m(rgb(0x7DF3FF)), m(rgb(0xFF5FA2))};
  // 3, 5 or 7 lights. Each sits in the middle of its own slot, which keeps the row clear of the
  // hull's ends: at level 1 the x values are about 26.7, 50 and 73.3. The sine lowers the middle
  // ones by up to 4.5 to follow the hull's curve.
  const int n = 3 + 2 * (m.level - 1);
  for (int i = 0; i < n; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float x = 15 + 70 * t;
    const float y = 70 + 4.5f * std::sin(t * 3.1416f);
    k.circleS(x, y, 2.8f, lights[i % 3], 1.4f, false);
  }
}

}  // namespace game::art
