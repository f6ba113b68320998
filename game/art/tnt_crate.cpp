/*
 * Paints the explosive platform in its two states, an intact crate with a label and a lit fuse, or
 * the burst that replaces it. paintTntCrate picks one of them, and each builds its picture from
 * back to front in the same platform units, so later shapes cover the joins of earlier ones.
 */
#include <cmath>

#include "game/art/colors.h"
#include "game/art/geometry.h"
#include "game/art/platform_parts.h"

namespace game::art {

namespace {

using eng::Vec2;
constexpr float kOw = kPlatformOutline;

// Block letters, since the painter has no text: a word is what makes the crate read as
// "explosive" even to a player who never saw one blow.
void letterT(Sketch& k, float x, float y, float h, eng::Color c) {
  k.rect(x, y, h * 0.8f, h * 0.22f, c);
  // The stem is centred under the bar: (0.8 - 0.22) / 2 = 0.29 of the height.
  k.rect(x + h * 0.29f, y, h * 0.22f, h, c);
}

void letterN(Sketch& k, float x, float y, float h, eng::Color c) {
  const float w = h * 0.8f, t = h * 0.22f;
  k.rect(x, y, t, h, c);
  k.rect(x + w - t, y, t, h, c);
  k.polygon({{x, y}, {x + t * 1.2f, y}, {x + w, y + h}, {x + w - t * 1.2f, y + h}}, c);
}

void crate(Sketch& k) {
  const float x = 1.5f, y = 5, w = 95, h = 14.5f;
  const auto red = rgb(0xF04A3A);  // bright enough for the space theme's night
  k.roundRectS(x, y, w, h, 3, k.lit(red, x, y, w, h * 2, 0.22f, 0.2f), kOw);
  for (float sx : {x + 9.f, x + w - 13.f})
    k.rect(sx, y + kOw, 4, h - 2 * kOw, k.vertical(y, rgb(0x8A1E1A), y + h, rgb(0x5E1412)));
  k.rect(x + kOw, y + h - kOw - 2.5f, w - 2 * kOw, 2.5f, rgb(0xA8261F));

  const float lx = 34, lw = 32;
  k.roundRectS(lx, y + 2.2f, lw, h - 4.4f, 1.5f, rgb(0xFFE7A8), kOw * 0.6f, false);
  const float lh = h - 8.4f, ly = y + 4.2f, step = lh * 0.8f + 1.6f;
  // Centres the word on x = 50, the middle of the label. The letters are 6.1 high, so a step is
  // 4.88 + 1.6 = 6.48; three steps less the last gap make 17.84, and the word starts at 41.08.
  const float lx0 = 50 - (3 * step - 1.6f) * 0.5f;
  letterT(k, lx0, ly, lh, rgb(0xB3221B));
  letterN(k, lx0 + step, ly, lh, rgb(0xB3221B));
  letterT(k, lx0 + 2 * step, ly, lh, rgb(0xB3221B));

  const std::vector<Vec2> fuse = {{84, y + 0.5f}, {84.5f, y - 1.5f}, {86.5f, y - 3}, {88.5f, y - 3.2f}};
  k.polyline(fuse, 1.1f + 2 * kOw * 0.6f, kInk);
  k.polyline(fuse, 1.1f, rgb(0xD9C2A0));
  k.star(88.8f, y - 3.2f, 2.8f, 1.1f, 6, rgb(0xFFB020));
  k.star(88.8f, y - 3.2f, 1.6f, 0.7f, 6, rgb(0xFFF6C0), 30);
}

std::vector<Vec2> burstPoints(float cx, float cy, float rx, float ry, int spikes, float depth, float twist) {
  std::vector<Vec2> pts;
  for (int i = 0; i < spikes * 2; ++i) {
    const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(spikes) + twist;
    // Uneven spikes look like fire; a regular star looks like a sticker.
    const float jag = i % 2 == 0 ? 1.f - 0.18f * static_cast<float>((i * 7) % 3) : depth;
    pts.push_back({cx + rx * jag * std::cos(a), cy + ry * jag * std::sin(a)});
  }
  return pts;
}

void burst(Sketch& k) {
  const float cy = 11.5f;
  for (Vec2 puff : {Vec2{13, 13}, Vec2{22, 8.5f}, Vec2{79, 8.5f}, Vec2{88, 13}, Vec2{50, 5}})
    k.circleS(puff.x, puff.y, 5.2f, k.lit(rgb(0xEDE8F5), puff.x - 5, puff.y - 5, 10, 10, 0.3f, 0.12f),
              kOw * 0.6f, true, rgb(0x8E86A8));
  // Each smaller layer has its own spike count and twist, so the tips of the layers do not line
  // up.
  k.polygonS(burstPoints(50, cy, 46, 10.5f, 13, 0.62f, 0.1f), k.lit(rgb(0xF5462E), 10, 1, 80, 21), kOw);
  k.polygon(burstPoints(50, cy, 36, 8, 11, 0.62f, 0.3f), rgb(0xFF9A1F));
  k.polygon(burstPoints(50, cy, 24, 5.5f, 9, 0.6f, 0.5f), rgb(0xFFD23F));
  k.ellipse(50, cy, 9, 2.6f, rgb(0xFFF8D8));
  for (Vec2 chip : {Vec2{6, 4}, Vec2{94, 5}, Vec2{8, 19}, Vec2{92, 18}, Vec2{36, 2}, Vec2{66, 2.5f}}) {
    std::vector<Vec2> sq;
    // The chip's own x sets its tilt, so the squares lie at different angles: x = 6 gives 42
    // degrees.
    for (int i = 0; i < 4; ++i) sq.push_back(chip + eng::rotated({1.7f, 1.7f}, 90.f * static_cast<float>(i) + chip.x * 7));
    k.polygonS(sq, rgb(0xE0392E), kOw * 0.5f, false);
  }
}

}  // namespace

void paintTntCrate(Sketch& k, bool bursting) {
  if (bursting)
    burst(k);
  else
    crate(k);
}

}  // namespace game::art
