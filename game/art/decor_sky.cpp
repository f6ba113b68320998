#include <cmath>

#include "game/art/decor_parts.h"
#include "game/art/geometry.h"

namespace game::art::decor_art {

namespace {

using eng::Vec2;

const Soft kAir{rgb(0xC4E9FF), 0.22f};

void cloud(Sketch& k, float w, float h, int shape) {
  puffyCloud(k, 6, 8, w - 12, h - 14, shape, kWhite, rgb(0xDDEBF8), withAlpha(rgb(0xA8C8E6), 200), 4);
  k.ellipse(w * 0.36f, h * 0.38f, w * 0.1f, h * 0.07f, withAlpha(kWhite, 200));
}

// A round little bird flying right, wing raised.
void bird(Sketch& k, eng::Color body, eng::Color wing, eng::Color belly) {
  const auto ink = kAir.ink();
  const auto b = kAir(body), w = kAir(wing);
  k.polygonS({{22, 44}, {2, 30}, {6, 50}, {2, 66}, {24, 56}}, k.lit(w, 2, 30, 22, 36), kOw, false, ink);
  k.ellipseS(56, 50, 36, 28, k.lit(b, 20, 22, 72, 56), kOw, true, ink);
  k.ellipse(62, 62, 22, 13, kAir(belly));
  k.polygonS({{88, 44}, {112, 52}, {88, 58}}, k.lit(kAir(rgb(0xFFB23F)), 88, 44, 24, 14), kOw * 0.8f, false, ink);
  k.circle(76, 40, 6.5f, kAir(rgb(0x3A2A55)));
  k.circle(78, 38, 2.4f, kWhite);
  k.ellipse(84, 52, 5, 3, withAlpha(kAir(rgb(0xFF8FA3)), 180));
  k.polygonS({{36, 44}, {58, 6}, {70, 12}, {62, 44}}, k.lit(w, 36, 6, 34, 38), kOw, false, ink);
  k.line({48, 34}, {60, 14}, 3, withAlpha(kWhite, 120));
}

void balloon(Sketch& k, eng::Color a, eng::Color b, bool stripes) {
  const auto ink = kAir.ink();
  k.polyline({{50, 128}, {46, 146}, {54, 164}, {48, 186}}, 2.5f, withAlpha(ink, 200));
  k.polygonS({{42, 122}, {58, 122}, {54, 132}, {46, 132}}, kAir(b), kOw * 0.7f, false, ink);
  const auto shape = ellipsePoints(50, 66, 42, 58, 48);
  k.polygonS(shape, k.lit(kAir(a), 8, 8, 84, 116, 0.3f, 0.2f), kOw, true, ink);
  if (stripes)
    for (float x0 : {-18.f, 12.f}) {
      std::vector<Vec2> band;
      for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        const float y = 10 + 112 * t;
        const float half = 42 * std::sqrt(std::max(0.f, 1 - std::pow((y - 66) / 58, 2.f)));
        band.push_back({50 + x0 / 42 * half, y});
      }
      for (int i = 20; i >= 0; --i) {
        const float t = static_cast<float>(i) / 20;
        const float y = 10 + 112 * t;
        const float half = 42 * std::sqrt(std::max(0.f, 1 - std::pow((y - 66) / 58, 2.f)));
        band.push_back({50 + (x0 + 12) / 42 * half, y});
      }
      k.polygon(band, kAir(b));
    }
  k.ellipse(32, 40, 9, 16, withAlpha(kWhite, 150));
}

void house(Sketch& k) {
  const auto ink = kAir.ink();
  // Strings first, so the balloons sit over their ends.
  const Vec2 knot{150, 262};
  const Vec2 tops[] = {{60, 130}, {100, 80}, {150, 60}, {200, 90}, {228, 150}, {120, 160}, {180, 170}, {84, 196}, {206, 210}};
  for (Vec2 t : tops) k.line(t + Vec2{0, 40}, knot, 2, withAlpha(ink, 170));
  const eng::Color colours[] = {rgb(0xFF6B8B), rgb(0xFFD23F), rgb(0x5FD0FF), rgb(0x8BE36B), rgb(0xC58BFF),
                                rgb(0xFF9F4A), rgb(0x5FE3C0), rgb(0xFF8FD8), rgb(0x7FA8FF)};
  for (int i = 0; i < 9; ++i) {
    const Vec2 t = tops[i];
    const float r = 30 + 6 * hash(i, 7);
    k.ellipseS(t.x, t.y, r, r * 1.15f, k.lit(kAir(colours[i]), t.x - r, t.y - r, 2 * r, 2 * r, 0.3f, 0.2f), kOw * 0.8f,
               false, ink);
    k.ellipse(t.x - r * 0.35f, t.y - r * 0.4f, r * 0.22f, r * 0.35f, withAlpha(kWhite, 140));
  }
  // The little house hanging under them.
  k.roundRectS(168, 252, 22, 40, 3, k.lit(kAir(rgb(0xB5705A)), 168, 252, 22, 40), kOw * 0.8f, true, ink);
  k.roundRectS(64, 320, 172, 92, 6, k.lit(kAir(rgb(0xFFE3B3)), 64, 320, 172, 92), kOw, true, ink);
  k.polygonS({{46, 326}, {150, 262}, {254, 326}}, k.lit(kAir(rgb(0x4FA3E0)), 46, 262, 208, 64), kOw, false, ink);
  k.roundRectS(128, 350, 40, 62, 8, k.lit(kAir(rgb(0xE0664F)), 128, 350, 40, 62), kOw * 0.8f, false, ink);
  for (float x : {82.f, 184.f}) {
    k.roundRectS(x, 344, 34, 30, 4, k.lit(kAir(rgb(0xFFF6C7)), x, 344, 34, 30, 0.1f, 0.1f), kOw * 0.7f, false, ink);
    k.line({x + 17, 346}, {x + 17, 372}, 2.5f, withAlpha(ink, 180));
  }
  k.circle(160, 384, 3, kAir(rgb(0xFFD23F)));
}

// A golden cloud that flies: a puff with a swept trail behind it.
void flyingCloud(Sketch& k) {
  const auto ink = withAlpha(rgb(0xE0A040), 220);
  for (int i = 0; i < 3; ++i) {
    const float y = 62 + (static_cast<float>(i) - 1) * 22;
    k.capsule({10 + i * 16.f, y}, {130, y}, 9 - i * 2.f, withAlpha(rgb(0xFFE7A0), static_cast<unsigned char>(150 - i * 30)));
  }
  puffyCloud(k, 90, 22, 184, 96, 1, kAir(rgb(0xFFF2B8)), kAir(rgb(0xFFD27A)), ink, 4);
  k.star(230, 40, 10, 4, 4, withAlpha(kWhite, 230));
  k.star(120, 28, 6, 2.5f, 4, withAlpha(kWhite, 200));
}

// A pup in flight: front paws forward, cape streaming behind, goggles on.
void skyDog(Sketch& k) {
  const auto ink = kAir.ink();
  const auto fur = kAir(rgb(0xF2C48D)), dark = kAir(rgb(0xB5784A));
  k.polygonS({{70, 50}, {4, 28}, {16, 58}, {2, 84}, {74, 74}}, k.lit(kAir(rgb(0xF0443A)), 2, 28, 72, 56), kOw, false, ink);
  k.capsuleS({40, 92}, {26, 108}, 8, fur, kOw * 0.8f, false, ink);
  k.ellipseS(82, 78, 50, 24, k.lit(fur, 32, 54, 100, 48), kOw, true, ink);
  k.capsuleS({118, 86}, {150, 96}, 8, fur, kOw * 0.8f, false, ink);
  k.capsuleS({104, 92}, {134, 106}, 8, fur, kOw * 0.8f, false, ink);
  k.ellipseS(140, 52, 32, 28, k.lit(fur, 108, 24, 64, 56), kOw, true, ink);
  k.ellipseS(122, 40, 12, 24, dark, kOw * 0.8f, false, ink);
  k.ellipse(160, 62, 16, 12, kAir(rgb(0xFFF1DC)));
  k.circle(172, 56, 6, kAir(rgb(0x3A2A55)));
  k.arc(162, 68, 7, 2.5f, 20, 140, ink);
  // Goggles pushed up on the head.
  k.capsule({122, 30}, {164, 30}, 4, withAlpha(ink, 220));
  for (float x : {136.f, 156.f}) k.circleS(x, 32, 9, k.lit(kAir(rgb(0x7FE0FF)), x - 9, 23, 18, 18, 0.4f, 0.1f), 3, false, ink);
  k.circle(150, 50, 4.5f, kAir(rgb(0x3A2A55)));
  k.circle(151, 48.5f, 1.6f, kWhite);
}

// A propeller plane flying right with a banner in tow.
void plane(Sketch& k) {
  const auto ink = kAir.ink();
  k.line({244, 54}, {300, 56}, 2.5f, withAlpha(ink, 200));
  std::vector<Vec2> banner;
  for (int i = 0; i <= 16; ++i) banner.push_back({10 + 232 * i / 16.f, 24 + 6 * std::sin(i * 0.8f)});
  for (int i = 16; i >= 0; --i) banner.push_back({10 + 232 * i / 16.f, 84 + 6 * std::sin(i * 0.8f)});
  k.polygonS(banner, k.lit(kAir(rgb(0xFFF8EC)), 10, 20, 232, 70, 0.1f, 0.12f), kOw, true, ink);
  for (int i = 0; i < 5; ++i) {
    const float x = 40 + 44 * static_cast<float>(i);
    const float y = 54 + 6 * std::sin((x - 10) / 232 * 16 * 0.8f);
    if (i % 2 == 0)
      k.star(x, y, 14, 6, 5, kAir(rgb(0xFFB627)));
    else
      k.circle(x, y, 10, kAir(rgb(0xFF6B8B)));
  }
  const auto body = kAir(rgb(0xF0443A));
  k.polygonS({{298, 30}, {316, 30}, {330, 52}, {300, 52}}, k.lit(body, 298, 30, 32, 22), kOw * 0.8f, false, ink);
  k.capsuleS({306, 60}, {392, 60}, 19, k.lit(body, 300, 40, 100, 40), kOw, true, ink);
  k.polygonS({{332, 64}, {378, 64}, {360, 94}, {344, 94}}, k.lit(kAir(rgb(0xFFD23F)), 332, 64, 46, 30), kOw * 0.8f, false, ink);
  k.polygon(ellipsePoints(362, 46, 16, 14, 24, 180, 360), kAir(rgb(0x9FE6FF)));
  k.roundRectS(398, 50, 10, 22, 4, kAir(rgb(0x6E6A80)), kOw * 0.6f, false, ink);
  k.ellipse(410, 61, 6, 34, withAlpha(kAir(rgb(0xE6E9F2)), 170));
  k.line({316, 54}, {380, 54}, 3, withAlpha(kWhite, 140));
}

}  // namespace

void paintSky(Decor d, Sketch& k) {
  switch (d) {
    case Decor::Nuvem01: return cloud(k, 300, 130, 0);
    case Decor::Nuvem02: return cloud(k, 240, 110, 1);
    case Decor::Nuvem03: return cloud(k, 360, 150, 2);
    case Decor::Flappy00: return bird(k, rgb(0xFFC93C), rgb(0xFF8A3D), rgb(0xFFF0B8));
    case Decor::Flappy01: return bird(k, rgb(0x6FC3FF), rgb(0x3F7FE0), rgb(0xDDF2FF));
    case Decor::Balao01: return balloon(k, rgb(0xFF5A6E), rgb(0xD13A52), false);
    case Decor::Balao02: return balloon(k, rgb(0x4FD6C8), rgb(0xFFD23F), true);
    case Decor::CasaBalao: return house(k);
    case Decor::Nvoadora: return flyingCloud(k);
    case Decor::Cachorro: return skyDog(k);
    case Decor::Aviao: return plane(k);
    default: return;
  }
}

}  // namespace game::art::decor_art
