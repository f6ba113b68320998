/*
 * Paints a dripping slime whose tone, horns, spots, brows and teeth depend on the Mood. The body
 * is one closed outline from blob(), filled over the horns and under the face. The meanness, 0,
 * 0.5 or 1, drives the eye height, the brows and the mouth together, so the face changes as a
 * whole. A beaten slime keeps its body, horns and spots but gets crossed eyes and a zigzag mouth,
 * then returns early.
 */
#include <cmath>

#include "game/art/enemy_parts.h"
#include "game/art/geometry.h"

namespace game::art {

namespace {

using eng::Vec2;
constexpr float kOw = kEnemyOutline;

// A goo dome that sags into drips along its bottom: the slime's silhouette, unlike the
// round eyeball or the alien's saucer.
std::vector<Vec2> blob(float wobble) {
  std::vector<Vec2> pts = ellipsePoints(50, 52, 40, 36, 36, 180, 360);
  struct Drip { float x, len, w; };
  const Drip drips[] = {{80, 6, 5}, {64, 11, 5.5f}, {45, 5, 5}, {27, 9, 5}};
  // The dome ended at the right, so the floor runs from x 90 back to 10 to keep the outline a
  // single loop.
  for (int i = 0; i <= 60; ++i) {
    const float x = 90 - 80 * static_cast<float>(i) / 60.f;
    float y = 80 + wobble * std::sin(x * 0.3f);
    for (auto d : drips) {
      const float t = (x - d.x) / d.w;
      // Drips add up, so neighbours blend smoothly. Each has its full length at its centre and
      // about 14% of it one `w` away: the drip at x 64 adds 11 there and about 1.5 at 5.5 units to
      // either side.
      y += d.len * std::exp(-t * t * 2.f);
    }
    pts.push_back({x, y});
  }
  // Rounded hips where the dome meets the floor line.
  pts.insert(pts.end() - 61, {{92, 62}, {92, 72}, {90, 78}});
  pts.push_back({10, 78});
  pts.push_back({8, 72});
  pts.push_back({8, 62});
  return pts;
}

}  // namespace

void paintMeleca(Sketch& k, const Mood& m) {
  const eng::Color tones[] = {rgb(0x7ED957), rgb(0x2FC48D), rgb(0xB5E61D)};
  const eng::Color goo = m(tones[m.level - 1]);
  const float mean = m.meanness();

  if (m.level == 3) {
    // Horns come before the body, which hides the middle of their bases. The centre tip reaches y
    // 2, the side ones y 6.
    for (float x : {30.f, 50.f, 70.f}) {
      const float h = x == 50 ? 14 : 10;
      k.polygonS({{x - 7, 24}, {x, 16 - h}, {x + 7, 24}}, k.lit(m(rgb(0x7A3FC7)), x - 7, 16 - h, 14, h + 8), kOw * 0.8f);
    }
  }
  k.polygonS(blob(1.2f), k.lit(goo, 10, 16, 80, 70, 0.3f, 0.22f), kOw);
  k.ellipse(33, 28, 10, 5.5f, withAlpha(kWhite, 120));
  k.circle(78, 48, 3.2f, withAlpha(kWhite, 90));
  k.circle(73, 58, 2, withAlpha(kWhite, 80));
  if (m.level == 3)
    for (Vec2 spot : {Vec2{22, 54}, Vec2{80, 66}, Vec2{66, 28}}) k.circle(spot.x, spot.y, 3.5f, m(rgb(0x8FB80F)));

  const float ey = 46;
  if (m.dead) {
    drawKnockedEye(k, 38, ey, 6);
    drawKnockedEye(k, 62, ey, 6);
    k.polyline({{40, 66}, {45, 63}, {50, 66}, {55, 63}, {60, 66}}, 3, kInk);
    return;
  }
  const eng::Color pupil = m.level == 3 ? rgb(0xD8232F) : rgb(0x2A1F3D);
  for (float x : {38.f, 62.f}) {
    // Eyes narrow with the level: a half height of 10.5, then 9.5, then 8.5.
    k.ellipseS(x, ey, 9, 10.5f - mean * 2, kWhite, 2, false);
    k.circle(x + 1.5f, ey + 1.5f, 5.2f, pupil);
    k.circle(x - 0.5f, ey - 1, 1.8f, kWhite);
  }
  if (m.level > 1) {
    // Opposite tilts mirror the pair: 22 degrees at level 2 and 26 at level 3.
    drawBrow(k, 37, ey - 12 + mean * 2, 15, 18 + mean * 8);
    drawBrow(k, 63, ey - 12 + mean * 2, 15, -18 - mean * 8);
  }
  // The mouth grows meaner with the level: a grin, then teeth, then fangs.
  const float mw = 11 + 4 * mean;
  k.polygonS({{50 - mw, 59}, {50 + mw, 59}, {50 + mw * 0.6f, 67 + 2 * mean}, {50 - mw * 0.6f, 67 + 2 * mean}},
             rgb(0x5A1F2E), 2, false);
  if (m.level == 1) {
    k.ellipse(54, 64.5f, 4.5f, 2.4f, rgb(0xFF7A8A));
  } else {
    const float fang = m.level == 3 ? 6 : 4;
    // x is a tooth's left edge, so the right one subtracts its own width of 3.4 to mirror the
    // left. At level 2 they span 42.85 to 46.25 and 53.75 to 57.15.
    for (float x : {50 - mw * 0.55f, 50 + mw * 0.55f - 3.4f}) k.polygon({{x, 60}, {x + 3.4f, 60}, {x + 1.7f, 60 + fang}}, kWhite);
    if (m.level == 3) k.polygon({{48.3f, 60}, {51.7f, 60}, {50, 64}}, kWhite);
  }
}

}  // namespace game::art
