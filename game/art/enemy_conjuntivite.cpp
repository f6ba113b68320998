/*
 * Paints a winged eyeball whose colours, wing lift, vein count, eyelid and fangs depend on the
 * level in Mood. The wings go down first so the ball hides their roots, then the veins, iris and
 * lid are built up on the ball. Body colours pass through the Mood, which greys them for a beaten
 * enemy. A beaten one gets a crossed-out eye and stops there, before the iris, lid and fangs. The
 * level must be 1 to 3, since level - 1 indexes the colour tables.
 */
#include <cmath>

#include "game/art/enemy_parts.h"
#include "game/art/geometry.h"

namespace game::art {

namespace {

using eng::Vec2;
constexpr float kOw = kEnemyOutline;

// A bat wing: a leading edge out to the tip, then a scalloped trailing edge back to the
// body. Mirrored by `dir` (-1 left, 1 right).
std::vector<Vec2> wing(float dir, float spread, bool spiky) {
  auto px = [dir](float x) { return 50 + dir * x; };
  std::vector<Vec2> pts = {{px(18), 34}, {px(28), 18 - spread}, {px(42), 10 - spread}, {px(49), 16 - spread}};
  const Vec2 fingers[] = {{49, 16 - spread}, {46, 52}, {36, 48}, {26, 60}};
  // Each of the three spans starts at j = 1 because its first point is already in the list. The
  // sag is 0 at both ends and 4.5 halfway, which hollows the edge between finger tips without
  // moving the tips.
  for (int i = 1; i < 4; ++i) {
    const Vec2 a = fingers[i - 1], b = fingers[i];
    for (int j = 1; j <= 6; ++j) {
      const float t = static_cast<float>(j) / 6.f;
      const float sag = 4.5f * std::sin(t * 3.1416f);
      pts.push_back({px(a.x + (b.x - a.x) * t - sag * 0.4f), a.y + (b.y - a.y) * t - sag});
    }
  }
  pts.push_back({px(18), 56});
  // Index 3 puts the claw between the third and fourth points of the leading edge, so this depends
  // on how `pts` was first filled.
  if (spiky) pts.insert(pts.begin() + 3, {px(47), 8 - spread});
  return pts;
}

// The bend shifts the midpoint along y only, whatever way the vein runs.
void vein(Sketch& k, Vec2 from, Vec2 to, float bend, eng::Color c) {
  const Vec2 mid = (from + to) * 0.5f + eng::rotated({bend, 0}, 90);
  k.polyline({from, mid, to}, 1.4f, c);
}

}  // namespace

void paintConjuntivite(Sketch& k, const Mood& m) {
  const eng::Color wings[] = {rgb(0x8A55D6), rgb(0xE04A60), rgb(0xAE80EC)};
  const eng::Color irises[] = {rgb(0x3FA7FF), rgb(0x39C25A), rgb(0xFF6A1F)};
  const eng::Color wc = m(wings[m.level - 1]);
  const float spread = static_cast<float>(m.level - 1) * 1.5f;
  const bool spiky = m.level == 3;

  for (float dir : {-1.f, 1.f}) {
    k.polygonS(wing(dir, spread, spiky), k.lit(wc, dir < 0 ? 2 : 52, 10, 46, 44, 0.25f, 0.2f), kOw);
    const auto bone = withAlpha(deepen(wc, 0.6f), 220);
    k.line({50 + dir * 26, 26 - spread}, {50 + dir * 45, 48}, 2, bone);
    k.line({50 + dir * 26, 26 - spread}, {50 + dir * 35, 44}, 2, bone);
    k.line({50 + dir * 26, 26 - spread}, {50 + dir * 47, 18 - spread}, 2, bone);
  }

  const float cx = 50, cy = 48, r = 28;
  k.circleS(cx, cy, r, k.lit(m(rgb(0xFFF6F2)), cx - r, cy - r, 2 * r, 2 * r, 0.2f, 0.1f), kOw);
  // Bloodshot: pink creeping in from the rim, and more veins each level.
  k.ring(cx, cy, r - kOw - 3, 6, withAlpha(m(rgb(0xFF8FA0)), 90));
  const auto red = m(rgb(0xE23A4A));
  // 5, 7 or 9 veins. They spread over 280 degrees and leave a gap of 80; at level 1 the angles are
  // 40, 110, 180, 250 and 320. The count never drops to 1, which would divide by zero below.
  const int veins = 3 + 2 * m.level;
  for (int i = 0; i < veins; ++i) {
    const float a = 40.f + 280.f * static_cast<float>(i) / static_cast<float>(veins - 1);
    const Vec2 rim = Vec2{cx, cy} + eng::rotated({r - kOw - 1, 0}, a + 90);
    const Vec2 in = Vec2{cx, cy} + eng::rotated({r * 0.55f, 0}, a + 96);
    vein(k, rim, in, (i % 2 ? 2.f : -2.f), red);
  }

  if (m.dead) {
    drawKnockedEye(k, cx, cy, 9);
    return;
  }
  const Vec2 look{2.5f, 3};
  const auto iris = m(irises[m.level - 1]);
  k.circleS(cx + look.x, cy + look.y, 13, k.lit(iris, cx - 10, cy - 10, 26, 26, 0.3f, 0.2f), 2, false);
  k.circle(cx + look.x, cy + look.y, 6.5f, rgb(0x1E1530));
  k.circle(cx + look.x - 4, cy + look.y - 4.5f, 3.2f, kWhite);
  if (m.level > 1) {
    // An angry lid cuts the top of the eye, lower and more slanted at level 3.
    const float drop = m.level == 3 ? 10 : 4;
    // The lid's lower edge falls 8 units from right to left: y 30 to 38 at level 2, and 36 to 44
    // at level 3. It is clipped to a circle smaller by the outline's width so that the ball's rim
    // stays visible.
    std::vector<Vec2> lid = {{cx - r, cy - r - 4}, {cx + r, cy - r - 4}, {cx + r, cy - 14 + drop - 8}, {cx - r, cy - 14 + drop}};
    const auto inside = ellipsePoints(cx, cy, r - kOw, r - kOw, 48);
    k.polygon(clipConvex(lid, inside), k.lit(wc, cx - r, cy - r, 2 * r, r, 0.2f, 0.1f));
    k.line({cx - r + 3, cy - 14 + drop}, {cx + r - 3, cy - 22 + drop + 1.5f}, 3.4f, kInk);
  }
  if (spiky)
    for (float dx : {-12.f, 0.f, 12.f}) k.polygonS({{cx + dx - 4, cy + r - 3}, {cx + dx + 4, cy + r - 3}, {cx + dx, cy + r + 6}}, kWhite, 1.8f, false);
}

}  // namespace game::art
