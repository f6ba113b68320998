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

eng::Vec2 drawCandyRect(Sketch& k, float w, float h, ButtonColor color, bool pressed) {
  const auto tone = buttonTone(color);
  const float ow = std::clamp(h * 0.05f, 3.f, 7.f);
  const float margin = std::max(4.f, h * 0.05f);
  const float x = margin * 0.6f, y = margin * 0.6f;
  const float bw = w - margin * 1.8f, bh = h - margin * 2.f;
  const float lip = bh * 0.12f;
  const float sink = pressed ? lip * 0.75f : 0;
  const float r = std::min(bh * 0.32f, 48.f);
  k.shadow(0, pressed ? lip * 0.3f : lip * 0.6f, ow * 2.5f, pressed ? 0.2f : 0.3f);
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

eng::Vec2 drawCandyDisc(Sketch& k, float size, ButtonColor color, bool pressed) {
  const auto tone = buttonTone(color);
  const float ow = std::clamp(size * 0.045f, 3.f, 7.f);
  const float r = size * 0.44f;
  const float lip = r * 0.13f;
  const float sink = pressed ? lip * 0.75f : 0;
  const float cx = size * 0.48f, cy = size * 0.46f;
  k.shadow(0, pressed ? lip * 0.3f : lip * 0.6f, ow * 2.5f, pressed ? 0.2f : 0.3f);
  k.rimLight(0);
  k.circleS(cx, cy + lip, r, deepen(tone, 0.55f), ow);
  const auto face = pressed ? eng::shade(tone, -0.06f) : tone;
  const float fy = cy + sink;
  k.circleS(cx, fy, r, k.vertical(fy - r, eng::shade(face, 0.28f), fy + r, deepen(face, 0.2f)), ow, false);
  k.ellipse(cx, fy - r * 0.45f, r * 0.62f, r * 0.3f, withAlpha(kWhite, pressed ? 45 : 80));
  k.circle(cx - r * 0.52f, fy - r * 0.4f, r * 0.09f, withAlpha(kWhite, pressed ? 120 : 220));
  return {cx, fy};
}

}  // namespace game::art
