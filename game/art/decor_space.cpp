/*
 * Paints the space decor: seven planets from one table-driven routine, and a rocket, a fighter, a
 * squadron and a mothership from fixed coordinates. paintSpace turns the enum value into an
 * offset; the first seven pick a row of kPlanets and a salt, and the others go through a switch. A
 * planet scales with its box and takes its craters from hash, so it looks the same at each paint.
 * Layers run from back to front, which is how a ring can pass both behind and before its planet.
 */
#include <cmath>
#include <vector>

#include "game/art/decor_parts.h"
#include "game/art/geometry.h"

namespace game::art::decor_art {

namespace {

using eng::Vec2;

// Shifts a colour 20% towards a muted violet. Flames, engine glows and the mothership's lamps skip
// it and stay vivid.
const Soft kAir{rgb(0x5A5AA8), 0.2f};

struct PlanetLook {
  // spot colours the ring and the larger moon. Craters use darker shades of base instead.
  eng::Color base, band, spot;
  int bands, craters;
  bool ring, glow;
  // The default lets table rows without moons end after glow.
  bool moons = false;
};

// The band of the disc between two heights.
std::vector<Vec2> discBand(float c, float r, float y0, float y1, float wobble, int salt) {
  std::vector<Vec2> pts;
  const int n = 24;
  for (int i = 0; i <= n; ++i) {
    const float x = c - r + 2 * r * static_cast<float>(i) / n;
    // The edges differ in wave frequency and phase, so the band swells and thins instead of
    // keeping one width. The second edge runs backwards to close the loop.
    pts.push_back({x, y0 + wobble * std::sin(x * 0.05f + static_cast<float>(salt))});
  }
  for (int i = n; i >= 0; --i) {
    const float x = c - r + 2 * r * static_cast<float>(i) / n;
    pts.push_back({x, y1 + wobble * std::sin(x * 0.06f + static_cast<float>(salt) * 2)});
  }
  // c serves as both x and y because the disc sits in the middle of a square box. The clip radius
  // is 1 cm short of the disc's.
  return clipConvex(pts, ellipsePoints(c, c, r - 1, r - 1, 48));
}

void planet(Sketch& k, float size, const PlanetLook& p, int salt) {
  const auto ink = kAir.ink();
  const float c = size / 2;
  // A glow needs room to fade out inside the box.
  const float r = p.ring ? size * 0.3f : p.glow ? size * 0.36f : p.moons ? size * 0.32f : size * 0.44f;
  if (p.glow) k.glow(c, c, r * 1.08f, withAlpha(kAir(p.band), 120), r * 0.18f);
  // The far half of the ring, painted before the disc so that the planet hides its middle. The
  // near half is stroked at the end.
  if (p.ring) k.polygon(ellipsePoints(c, c, size * 0.47f, size * 0.12f, 48, 180, 360), withAlpha(kAir(p.spot), 220));
  k.circleS(c, c, r, k.lit(kAir(p.base), c - r, c - r, 2 * r, 2 * r, 0.3f, 0.28f), kOw, true, ink);
  for (int i = 0; i < p.bands; ++i) {
    // Spreads the bands from top to bottom: three of them lie at about 18%, 47% and 76% of the
    // disc's height. With no bands the loop does not run.
    const float y = c - r + 2 * r * (static_cast<float>(i) + 0.6f) / (static_cast<float>(p.bands) + 0.4f);
    k.polygon(discBand(c, r, y - r * 0.08f, y + r * 0.08f, r * 0.05f, salt + i), withAlpha(kAir(p.band), 200));
  }
  for (int i = 0; i < p.craters; ++i) {
    // Each crater gets its own slice of the circle and moves by at most 0.6 of it, so they spread
    // all the way round. A count of zero skips the loop and with it this division.
    const float a = 6.2832f * (static_cast<float>(i) + 0.6f * hash(i, salt)) / static_cast<float>(p.craters);
    // Distance stays below 0.65 r and crater radius below 0.22 r, so even the farthest crater ends
    // by 0.87 r, inside the disc. The added 13 and 29 make the three draws differ.
    const float d = r * (0.2f + 0.45f * hash(i, salt + 13));
    const float cr = r * (0.1f + 0.12f * hash(i, salt + 29));
    const Vec2 at{c + d * std::cos(a), c + d * std::sin(a)};
    k.circle(at.x, at.y, cr, withAlpha(eng::shade(kAir(p.base), -0.18f), 220));
    k.arc(at.x, at.y, cr, 2.5f, 200, 330, withAlpha(eng::shade(kAir(p.base), -0.35f), 200));
  }
  k.arc(c, c, r - kOw * 1.6f, r * 0.12f, 200, 250, withAlpha(kWhite, 120));
  if (p.moons) {
    // The moons are why such a planet has a radius of only 0.32 of its box. At size 200, r is 64
    // and this moon reaches x 191, still inside.
    k.circleS(c + r * 1.2f, c - r * 0.9f, r * 0.22f, k.lit(kAir(p.spot), c + r, c - r * 1.1f, r * 0.44f, r * 0.44f), kOw * 0.8f, false, ink);
    k.circleS(c - r * 1.25f, c + r * 0.8f, r * 0.16f, k.lit(kAir(rgb(0xFFE6A8)), c - r * 1.4f, c + r * 0.65f, r * 0.32f, r * 0.32f), kOw * 0.7f, false, ink);
  }
  if (p.ring) {
    // A wider ink stroke under a narrower coloured one gives the ring its outline: at size 260
    // they are 13 and 7.8 cm, leaving 2.6 cm of ink on either side.
    k.polyline(ellipsePoints(c, c, size * 0.47f, size * 0.12f, 48, 0, 180), size * 0.05f, withAlpha(ink, 230));
    k.polyline(ellipsePoints(c, c, size * 0.47f, size * 0.12f, 48, 0, 180), size * 0.03f, kAir(p.spot));
  }
}

// Row order must match Planetas00 to Planetas06, since paintSpace indexes by the offset from the
// first.
const PlanetLook kPlanets[7] = {
    {rgb(0xFFC98A), rgb(0xF39A5B), rgb(0xFFE6A8), 3, 0, true, false},   // ringed
    {rgb(0x4FB7FF), rgb(0x6BE08A), rgb(0xFFFFFF), 2, 0, false, true},   // blue and green
    {rgb(0xFF7A5C), rgb(0xD9553E), rgb(0xFFB199), 0, 5, false, false},  // red, cratered
    {rgb(0xB08BFF), rgb(0xE2C8FF), rgb(0xFFFFFF), 4, 0, false, true},   // banded giant
    {rgb(0xD8E2F0), rgb(0xB8C4D8), rgb(0xFFFFFF), 0, 6, false, false},  // icy moon
    {rgb(0xFF9E3D), rgb(0xFFE14D), rgb(0xFFF3B0), 2, 3, false, true},   // molten
    {rgb(0xFF8FD0), rgb(0xFFC2E6), rgb(0x9FF0FF), 2, 0, false, false, true},  // with two moons
};

void rocket(Sketch& k) {
  const auto ink = kAir.ink();
  k.glowEllipse(50, 214, 16, 26, withAlpha(rgb(0xFFB23F), 200), 10);
  k.polygon({{36, 188}, {64, 188}, {50, 236}}, rgb(0xFFD23F));
  k.polygon({{42, 188}, {58, 188}, {50, 216}}, kWhite);
  k.polygonS({{22, 150}, {4, 196}, {30, 184}}, k.lit(kAir(rgb(0xF0443A)), 4, 150, 26, 46), kOw, false, ink);
  k.polygonS({{78, 150}, {96, 196}, {70, 184}}, k.lit(kAir(rgb(0xF0443A)), 70, 150, 26, 46), kOw, false, ink);
  // The upper half ellipse ends on the right at (80, 110), so the lower right corner must be added
  // before the left one.
  std::vector<Vec2> body = ellipsePoints(50, 110, 30, 100, 48, 180, 360);
  body.push_back({80, 190});
  body.push_back({20, 190});
  k.polygonS(body, k.lit(kAir(rgb(0xF4F6FB)), 20, 10, 60, 180, 0.1f, 0.2f), kOw, true, ink);
  // The nose reuses the body's full ellipse cut off at y 44, so its sides match the hull exactly.
  k.polygon(clipConvex(ellipsePoints(50, 110, 30, 100, 48), {{0, 0}, {100, 0}, {100, 44}, {0, 44}}), kAir(rgb(0xF0443A)));
  k.circleS(50, 94, 15, k.lit(kAir(rgb(0x6FD3FF)), 35, 79, 30, 30, 0.4f, 0.1f), kOw * 0.9f, false, ink);
  k.circle(45, 89, 4, withAlpha(kWhite, 200));
  // The collar hides the seam at y 188 to 190, where the flame goes under the hull.
  k.roundRectS(24, 182, 52, 12, 4, kAir(rgb(0x8A90A8)), kOw * 0.7f, false, ink);
  k.line({36, 120}, {36, 170}, 4, withAlpha(kWhite, 150));
}

// A small fighter flying right.
void fighter(Sketch& k) {
  const auto ink = kAir.ink();
  k.glowEllipse(16, 44, 16, 8, withAlpha(rgb(0x7DF3FF), 200), 6);
  k.polygonS({{40, 40}, {70, 6}, {86, 10}, {76, 40}}, k.lit(kAir(rgb(0x3FA7FF)), 40, 6, 46, 34), kOw * 0.8f, false, ink);
  k.polygonS({{40, 48}, {70, 76}, {86, 74}, {76, 48}}, k.lit(kAir(rgb(0x3FA7FF)), 40, 48, 46, 28), kOw * 0.8f, false, ink);
  // The hull follows the wings in order to cover their roots at y 40 and 48.
  k.polygonS({{24, 32}, {110, 34}, {146, 44}, {110, 54}, {24, 56}}, k.lit(kAir(rgb(0xE8ECF6)), 24, 32, 122, 24), kOw, true, ink);
  k.polygon(ellipsePoints(104, 42, 18, 8, 24, 180, 360), kAir(rgb(0xFFD23F)));
  k.line({40, 44}, {120, 44}, 3, withAlpha(kAir(rgb(0xF0443A)), 220));
}

// Three little ships in a wedge, flying right.
void squadron(Sketch& k) {
  auto ship = [&](float x, float y, eng::Color c) {
    const auto ink = kAir.ink();
    k.glowEllipse(x - 6, y, 12, 6, withAlpha(rgb(0xFF9FE0), 180), 5);
    // x is the tail and the nose is at x + 84, so a ship at 134 ends at 218 in the 240 cm box. The
    // point at x + 16 cuts the notch in the stern.
    k.polygonS({{x, y - 26}, {x + 84, y}, {x, y + 26}, {x + 16, y}}, k.lit(kAir(c), x, y - 26, 84, 52), kOw * 0.8f, true, ink);
    k.circle(x + 44, y, 8, kAir(rgb(0xBFF4FF)));
  };
  ship(134, 34, rgb(0x8BE36B));
  ship(40, 75, rgb(0xFFC23F));
  ship(134, 116, rgb(0xFF6B8B));
}

void mothership(Sketch& k) {
  const auto ink = kAir.ink();
  k.glowEllipse(190, 150, 120, 18, withAlpha(rgb(0x9FF7FF), 140), 16);
  // The beam starts at y 120, above the hull's lower edge at 136, so the hull painted later hides
  // its top.
  k.polygon({{140, 120}, {240, 120}, {280, 176}, {100, 176}}, withAlpha(rgb(0xBFFBFF), 70));
  k.polygon(ellipsePoints(190, 84, 70, 56, 40, 180, 360), k.linear({150, 30}, withAlpha(rgb(0xDDFBFF), 200), {230, 84}, withAlpha(rgb(0x7FD8FF), 170)));
  // Stroked as an open line, which leaves the dome's flat base without ink; the hull covers that
  // base.
  k.polyline(ellipsePoints(190, 84, 70, 56, 40, 180, 360), kOw, ink);
  k.ellipseS(190, 100, 180, 36, k.lit(kAir(rgb(0xA8B2C8)), 10, 64, 360, 72, 0.3f, 0.25f), kOw, true, ink);
  k.ellipse(190, 92, 150, 12, withAlpha(kWhite, 110));
  for (int i = 0; i < 9; ++i) {
    const float x = 40 + 300 * static_cast<float>(i) / 8;
    const eng::Color c = i % 3 == 0 ? rgb(0xFFE14D) : i % 3 == 1 ? rgb(0x7DF3FF) : rgb(0xFF6BB5);
    // The lamps sink from y 108 at both ends to 118 in the middle, following the curve of the
    // hull's near side.
    k.circleS(x, 108 + 10 * std::sin(3.1416f * static_cast<float>(i) / 8), 7, c, 2.5f, false, ink);
  }
  k.ellipseS(190, 132, 60, 12, kAir(rgb(0x7A8098)), kOw * 0.8f, false, ink);
}

}  // namespace

void paintSpace(Decor d, Sketch& k) {
  const int i = static_cast<int>(d) - static_cast<int>(Decor::Planetas00);
  // Only the width is read, so planet boxes must be square. Planetas04, 1.2 m wide, gives size 120
  // and salt 38; the salt differs per planet so that no two share a crater layout.
  if (i >= 0 && i < 7) return planet(k, decorSize(d).x * 100, kPlanets[i], 10 + 7 * i);
  switch (d) {
    case Decor::Foguete: return rocket(k);
    case Decor::NaveFight: return fighter(k);
    case Decor::Naves: return squadron(k);
    case Decor::NaveMae: return mothership(k);
    default: return;
  }
}

}  // namespace game::art::decor_art
