#include "game/art/candy.h"

#include <algorithm>

#include "game/art/colors.h"

namespace game::art {

eng::Color buttonTone(ButtonColor c) {
  switch (c) {
    case ButtonColor::Green: return rgb(0x4FCF5F);
    case ButtonColor::Blue: return rgb(0x3C9EFF);
    case ButtonColor::Orange: return rgb(0xFF9A24);
    case ButtonColor::Red: return rgb(0xF2473F);
    case ButtonColor::Grey: return rgb(0xA9B2C3);
  }
  return kWhite;
}

namespace {

// How far the soft shadow spreads past its shape: the painter blurs with sigma half the
// blur radius, and three sigmas out the shadow has faded to nothing. Shapes keep this
// much room from the texture's edge, or the cut-off tail shows as a faint square.
constexpr float kShadowBlurPerOutline = 1.2f;
float shadowReach(float ow) { return 3.f * 0.5f * ow * kShadowBlurPerOutline + 1.f; }

}  // namespace

eng::Vec2 drawCandyRect(Sketch& k, float w, float h, ButtonColor color, bool pressed) {
  const auto tone = buttonTone(color);
  const float ow = std::clamp(h * 0.05f, 3.f, 7.f);
  const float m = shadowReach(ow);
  // The resting shadow falls lip * 0.6 = 0.072 * bh down; the box is laid out for it in
  // both frames so that a press does not move the button.
  constexpr float kDrop = 0.072f;
  const float dy0 = kDrop * (h - 2 * m);
  const float x = m, y = std::max(1.f, m - dy0);
  const float bw = w - 2 * m, bh = (h - y - m) / (1 + kDrop);
  const float lip = bh * 0.12f;
  const float sink = pressed ? lip * 0.75f : 0;
  const float r = std::min(bh * 0.32f, 48.f);
  k.shadow(0, pressed ? lip * 0.3f : lip * 0.6f, ow * kShadowBlurPerOutline, pressed ? 0.2f : 0.3f);
  k.rimLight(0);
  k.roundRectS(x, y + sink, bw, bh - sink, r, deepen(tone, 0.55f), ow);
  const auto face = pressed ? eng::shade(tone, -0.06f) : tone;
  const float fy = y + sink, fh = bh - lip;
  k.roundRectS(x, fy, bw, fh, r, k.vertical(fy, eng::shade(face, 0.28f), fy + fh, deepen(face, 0.2f)), ow, false);
  k.roundRect(x + bw * 0.06f, fy + ow + fh * 0.08f, bw * 0.88f, fh * 0.36f, std::min(r, fh * 0.18f),
              withAlpha(kWhite, pressed ? 45 : 80));
  k.circle(x + ow + r * 0.55f, fy + ow + r * 0.45f, std::max(2.f, r * 0.12f), withAlpha(kWhite, pressed ? 120 : 220));
  return {x + bw * 0.5f, fy + fh * 0.5f};
}

CandyDisc drawCandyDisc(Sketch& k, float size, ButtonColor color, bool pressed) {
  const auto tone = buttonTone(color);
  const float ow = std::clamp(size * 0.045f, 3.f, 7.f);
  const float m = shadowReach(ow);
  // The lip (0.13 r) and the resting shadow's drop (0.6 of the lip) hang below the face;
  // the radius is the largest that keeps face, lip and shadow inside the texture.
  constexpr float kBelow = 0.13f * 1.6f;
  const float r = std::min({size * 0.44f, (size - 2 * m) / 2, (size - m - 2) / (2 + kBelow)});
  const float lip = r * 0.13f;
  const float sink = pressed ? lip * 0.75f : 0;
  const float top = std::min(-r, kBelow * r - r - m), bottom = kBelow * r + r + m;
  const float cx = size * 0.5f, cy = size * 0.5f - (top + bottom) / 2;
  k.shadow(0, pressed ? lip * 0.3f : lip * 0.6f, ow * kShadowBlurPerOutline, pressed ? 0.2f : 0.3f);
  k.rimLight(0);
  k.circleS(cx, cy + lip, r, deepen(tone, 0.55f), ow);
  const auto face = pressed ? eng::shade(tone, -0.06f) : tone;
  const float fy = cy + sink;
  k.circleS(cx, fy, r, k.vertical(fy - r, eng::shade(face, 0.28f), fy + r, deepen(face, 0.2f)), ow, false);
  k.ellipse(cx, fy - r * 0.45f, r * 0.62f, r * 0.3f, withAlpha(kWhite, pressed ? 45 : 80));
  k.circle(cx - r * 0.52f, fy - r * 0.4f, r * 0.09f, withAlpha(kWhite, pressed ? 120 : 220));
  return {{cx, fy}, r};
}

}  // namespace game::art
