#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/sketch.h"

namespace game::art {

namespace {

constexpr float kW = 960, kH = 440;

void puff(Sketch& k, float x, float y, float s) {
  for (auto [dx, dy, r] : {std::tuple{0.f, 0.f, 1.f}, std::tuple{0.9f, -0.35f, 1.25f}, std::tuple{1.9f, 0.05f, 0.9f}})
    k.circleS(x + dx * 40 * s, y + dy * 40 * s, r * 40 * s, k.lit(kWhite, x - 40 * s, y - 60 * s, 160 * s, 100 * s, 0, 0.08f),
              7, true, rgb(0x6D7FB8));
}

void paintLogo(eng::Painter& p) {
  Sketch k(p, 1);
  k.shadow(4, 10, 14, 0.3f);
  const float cx = kW / 2, cy = 270;
  // Rays behind the plate: the arcade "ta-da" that makes a word-mark feel like a title.
  for (int i = 0; i < 16; ++i) {
    const float a0 = 22.5f * static_cast<float>(i), a1 = a0 + 11;
    const auto d0 = eng::rotated({1, 0}, a0), d1 = eng::rotated({1, 0}, a1);
    // Each ray fades out on an ellipse that stays inside the texture (the plate's side
    // has less room below than above), so no ray is cut off by the edge.
    const auto reach = [&](eng::Vec2 d) { return eng::Vec2{cx + d.x * 470, cy + d.y * (d.y > 0 ? 160 : 215)}; };
    const eng::Vec2 tip = reach((d0 + d1) * 0.5f);
    k.polygon({{cx, cy}, reach(d0), reach(d1)},
              k.linear({cx, cy}, withAlpha(rgb(0xFFE98A), 210), tip, withAlpha(rgb(0xFFE98A), 0)));
  }
  // High enough that their shadows fade out above the texture's bottom edge.
  puff(k, 70, 366, 1.0f);
  puff(k, 740, 372, 0.9f);

  const float x = 96, y = 168, w = kW - 192, h = 220;
  k.roundRectS(x, y + 18, w, h, h / 2, deepen(rgb(0x2F86F0), 0.6f), 10);
  k.roundRectS(x, y, w, h, h / 2, k.vertical(y, rgb(0x6CC8FF), y + h, rgb(0x2F7FE0)), 10, false);
  k.roundRect(x + 22, y + 20, w - 44, h - 40, (h - 40) / 2, withAlpha(kWhite, 40));
  k.roundRect(x + 30, y + 26, w - 60, h * 0.34f, h * 0.17f, withAlpha(kWhite, 70));

  for (auto [sx, sy, r] : {std::tuple{100.f, 150.f, 40.f}, std::tuple{178.f, 96.f, 22.f}, std::tuple{884.f, 372.f, 28.f}})
    k.starS(sx, sy, r, r * 0.45f, 5, k.lit(rgb(0xFFC82E), sx - r, sy - r, 2 * r, 2 * r, 0.3f, 0.2f), 6, true, 12);

  // The hero leaping off the plate's corner says what the game is before any text does.
  const eng::LookPtr hero = character(0);
  const eng::Vec2 size = hero->pixelSize();
  eng::Painter heroLayer = p.layer(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
  hero->paint(heroLayer, "Subindo");
  // Out on the plate's rounded end, so neither the hero nor its bar covers the word.
  constexpr float kBarX = 780, kBarY = 172;
  k.roundRectS(kBarX, kBarY, 150, 30, 15, k.lit(rgb(0xFFC93C), kBarX, kBarY, 150, 30, 0.25f, 0.2f), 6);
  p.draw(heroLayer, static_cast<int>(kBarX) - 20, static_cast<int>(kBarY) - 180);
}

}  // namespace

eng::LookPtr logo() {
  return cachedLook(0, [] {
    return std::make_shared<DrawnLook>(eng::Vec2{kW, kH}, [](eng::Painter& p, const std::string&) { paintLogo(p); });
  });
}

}  // namespace game::art
