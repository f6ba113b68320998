/*
 * Draws the boot, spring, blaster, shield, coin and ruby as layered shapes in fixed coordinates.
 * Each function keeps no state and only adds to the Sketch it is given, so a caller can place it
 * anywhere. Hidden joins are part of the method: pieces overlap, and the later one covers the raw
 * edge of the earlier. Only the spring takes its position and size from the caller, and the boot
 * reuses it underneath its sole.
 */
#include "game/art/gadgets.h"

#include <cmath>

#include "game/art/colors.h"
#include "game/art/geometry.h"

namespace game::art {

using eng::Vec2;

void drawSpring(Sketch& k, float x, float top, float bottom, float w, float ow) {
  // Each turn is a loop seen from the side: its far half first and darker, so the coil
  // reads as wound round a core rather than as a zigzag.
  const int turns = 3;
  // With the boot's 56 to 86, a step is 10 and the loops centre on y 61, 71 and 81.
  const float step = (bottom - top) / static_cast<float>(turns);
  const float wire = w * 0.16f;
  const auto steel = rgb(0xE3E9F2), back = rgb(0x97A3B8);
  for (int i = 0; i < turns; ++i) {
    const float y = top + step * (static_cast<float>(i) + 0.5f);
    k.inkedPolyline(ellipsePoints(x, y, w / 2, step * 0.42f, 16, 180, 360), wire, back, ow);
  }
  // A second pass, so that no turn's far half can cover the near half of the turn above it.
  for (int i = 0; i < turns; ++i) {
    const float y = top + step * (static_cast<float>(i) + 0.5f);
    k.inkedPolyline(ellipsePoints(x, y, w / 2, step * 0.42f, 16, 0, 180), wire,
                    k.vertical(y, steel, y + step * 0.5f, rgb(0xB8C3D4)), ow);
  }
}

void drawSpringBoot(Sketch& k) {
  constexpr float ow = 3.4f;
  // The spring goes first: the plate drawn next covers its foot and the sole covers its top.
  drawSpring(k, 50, 56, 86, 40, ow * 0.8f);
  k.roundRectS(26, 84, 48, 10, 5, k.lit(rgb(0x5B6B8C), 26, 84, 48, 10), ow);
  const std::vector<Vec2> boot = {{24, 8}, {54, 8}, {57, 30}, {72, 34}, {84, 41},
                                  {86, 50}, {22, 50}, {23, 30}};
  k.polygonS(boot, k.lit(rgb(0xF0443A), 22, 8, 64, 42), ow);
  k.roundRectS(18, 46, 72, 12, 6, k.lit(kWhite, 18, 46, 72, 12, 0, 0.12f), ow);
  k.roundRectS(21, 4, 37, 10, 5, k.lit(kWhite, 21, 4, 37, 10, 0, 0.12f), ow * 0.8f, false);
  for (float y : {24.f, 32.f}) k.line({40, y}, {56, y - 3}, 3.6f, kWhite);
  k.star(72, 41, 4.5f, 1.6f, 4, withAlpha(kWhite, 200));
}

void drawBlaster(Sketch& k) {
  constexpr float ow = 3.4f;
  const auto grip = rgb(0x4A3A78);
  k.polygonS({{30, 34}, {48, 34}, {44, 58}, {40, 62}, {26, 62}, {24, 56}}, k.lit(grip, 24, 34, 24, 28), ow);
  k.roundRectS(66, 19, 22, 18, 5, k.lit(rgb(0x7D8BA6), 66, 19, 22, 18), ow);
  // The body follows the grip and the barrel to cover where they join it, at y 34 to 40 and x 66
  // to 72.
  k.roundRectS(10, 12, 62, 28, 12, k.lit(rgb(0xFF8A1F), 10, 12, 62, 28, 0.3f, 0.18f), ow);
  k.roundRectS(30, 5, 16, 10, 4, k.lit(rgb(0x4A3A78), 30, 5, 16, 10), ow * 0.8f);
  k.capsuleS({22, 27}, {52, 27}, 5, k.lit(rgb(0x5FF2FF), 18, 22, 36, 10, 0.4f, 0.1f), ow * 0.7f, false);
  k.circle(27, 26, 1.8f, withAlpha(kWhite, 230));
  k.glowEllipse(90, 28, 5, 11, withAlpha(rgb(0x5FF2FF), 200), 6);
  k.ellipseS(88, 28, 4.5f, 10, k.lit(rgb(0x5FF2FF), 84, 18, 9, 20, 0.4f, 0.1f), ow * 0.8f, false);
  k.capsule({18, 18}, {40, 18}, 2, withAlpha(kWhite, 170));
}

void drawShieldCrest(Sketch& k) {
  constexpr float ow = 3.4f;
  std::vector<Vec2> crest;
  // Only the right half is computed. This top edge runs from the middle (50, 20) to the corner
  // (76, 26), with a bulge of up to 3 units.
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.f;
    crest.push_back({50 + 26 * t, 20 + 6 * std::sin(t * 3.1416f) * 0.5f + 6 * t});
  }
  // Starts at 1 because the corner is already there. The power of 1.6 holds the flank wide at
  // first, about x 67 at half way, before it curves in to the tip at (50, 82).
  for (int i = 1; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.f;
    crest.push_back({76 - 26 * std::pow(t, 1.6f), 26 + 56 * std::sin(t * 1.5708f)});
  }
  // Mirrors the right half about x = 50, walking backwards so the outline stays one loop. The
  // start skips the tip, which lies on the axis and would otherwise repeat. It is worked out once,
  // so the points being added are not mirrored in turn.
  for (int i = static_cast<int>(crest.size()) - 2; i >= 0; --i) crest.push_back({100 - crest[i].x, crest[i].y});
  k.polygonS(crest, k.lit(rgb(0x2F86F0), 24, 20, 52, 62, 0.3f, 0.2f), ow);
  std::vector<Vec2> inner;
  // Shrinks the crest to 72% around (50, 47), which leaves an even-looking border; the tip moves
  // from y 82 to 72.2.
  for (auto v : crest) inner.push_back({50 + (v.x - 50) * 0.72f, 47 + (v.y - 47) * 0.72f});
  k.polygon(inner, k.lit(rgb(0x6CC3FF), 30, 26, 40, 50, 0.25f, 0.1f));
  k.star(50, 46, 13, 5.5f, 5, kWhite);
}

void drawCoinFace(Sketch& k, float ow) {
  const auto gold = rgb(0xFFC21E);
  k.circleS(50, 50, 46, k.lit(gold, 4, 4, 92, 92, 0.25f, 0.22f), ow);
  k.ring(50, 50, 33, 3, withAlpha(deepen(gold, 0.5f), 200));
  k.circle(50, 50, 31.5f, k.lit(rgb(0xFFD84A), 18, 18, 64, 64, 0.2f, 0.1f));
  // The same star in a darker gold, offset by 1.5 and 2, leaves a shaded edge once the bright one
  // covers it.
  k.star(51.5f, 52, 19, 8.5f, 5, deepen(gold, 0.4f));
  k.star(50, 50, 19, 8.5f, 5, k.lit(rgb(0xFFF0A0), 31, 31, 38, 38, 0.2f, 0.1f));
  k.arc(50, 50, 39, 4, 200, 250, withAlpha(kWhite, 200));
  k.star(29, 24, 8, 2.2f, 4, kWhite);
}

void drawRuby(Sketch& k, float ow) {
  const std::vector<Vec2> gem = {{30, 20}, {70, 20}, {90, 40}, {50, 86}, {10, 40}};
  k.polygonS(gem, k.lit(rgb(0xF0305A), 10, 20, 80, 66, 0.25f, 0.25f), ow);
  const auto table = rgb(0xFF7A98), side = rgb(0xC21E45);
  // The facets share the corners (26, 40) and (74, 40), so moving either one means changing every
  // facet that uses it or a gap opens.
  k.polygon({{35, 25}, {65, 25}, {74, 40}, {26, 40}}, table);
  k.polygon({{26, 40}, {74, 40}, {50, 80}}, rgb(0xE02A52));
  k.polygon({{74, 40}, {86, 41}, {53, 80}}, side);
  k.polygon({{35, 25}, {26, 40}, {15, 40}}, withAlpha(kWhite, 140));
  k.star(38, 30, 6, 1.8f, 4, kWhite);
}

}  // namespace game::art
