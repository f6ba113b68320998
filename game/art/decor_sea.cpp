/*
 * Paints the deep-sea decor into a Sketch whose shadow and rim light the caller has already set.
 * paintSea chooses by enum value: four fish share one routine driven by box size, two colours and
 * a pattern number, while the jellyfish, whale and shark use fixed centimetre coordinates. In each
 * of them parts go down back to front, so a later call covers the joints of earlier ones and
 * reordering calls changes the picture. Nothing is remembered between calls, and the scatter comes
 * from hash, so a repaint gives the same drawing.
 */
#include <cmath>
#include <vector>

#include "game/art/decor_parts.h"
#include "game/art/geometry.h"

namespace game::art::decor_art {

namespace {

using eng::Vec2;

// Calling kAir on a colour moves it 22% of the way to this pale blue and keeps its alpha. Plain
// kWhite skips it, so eyes and highlights stay crisp.
const Soft kAir{rgb(0x8FD8E8), 0.22f};

// The pupil sits 0.2 r to the right so the creature looks where it swims; its far edge reaches
// 0.82 r, still inside the white. The glint must come last or the pupil would hide it.
void eye(Sketch& k, float x, float y, float r) {
  k.circle(x, y, r, kWhite);
  k.circle(x + r * 0.2f, y, r * 0.62f, kAir(rgb(0x2A2145)));
  k.circle(x + r * 0.35f, y - r * 0.25f, r * 0.22f, kWhite);
}

// A fish swimming right in the box w x h: tail, body, fin, then the pattern.
void fish(Sketch& k, float w, float h, eng::Color body, eng::Color fin, int pattern) {
  const auto ink = kAir.ink();
  const float cy = h / 2;
  k.polygonS({{w * 0.3f, cy}, {4, cy - h * 0.36f}, {w * 0.12f, cy}, {4, cy + h * 0.36f}}, k.lit(kAir(fin), 4, 4, w * 0.3f, h), kOw * 0.8f, false, ink);
  k.polygonS({{w * 0.42f, cy - h * 0.28f}, {w * 0.55f, 4}, {w * 0.7f, cy - h * 0.26f}}, k.lit(kAir(fin), w * 0.4f, 4, w * 0.3f, h * 0.3f), kOw * 0.8f, false, ink);
  // The puffer is rounder and spiny; the angelfish carries tall fins above and below.
  const float rx = pattern == 2 ? w * 0.32f : w * 0.38f, ry = pattern == 2 ? h * 0.4f : h * 0.34f;
  // Fourteen spines, about 25.7 degrees apart, painted before the body. Their bases start at 0.9
  // of the body radii, so the body ellipse hides them and only the tips show.
  if (pattern == 2)
    for (int i = 0; i < 14; ++i) {
      const Vec2 d = eng::rotated({1, 0}, 360.f * static_cast<float>(i) / 14);
      const Vec2 c{w * 0.6f, cy};
      k.polygonS({c + Vec2{d.x * rx * 0.9f, d.y * ry * 0.9f} + eng::rotated(d, 90) * 4.f,
                  c + Vec2{d.x * (rx + 9), d.y * (ry + 9)},
                  c + Vec2{d.x * rx * 0.9f, d.y * ry * 0.9f} - eng::rotated(d, 90) * 4.f},
                 kAir(fin), kOw * 0.5f, false, ink);
    }
  if (pattern == 3) {
    k.polygonS({{w * 0.4f, cy - ry * 0.8f}, {w * 0.5f, 2}, {w * 0.72f, cy - ry * 0.7f}}, k.lit(kAir(fin), w * 0.4f, 2, w * 0.3f, ry), kOw * 0.8f, false, ink);
    k.polygonS({{w * 0.4f, cy + ry * 0.8f}, {w * 0.48f, h - 2}, {w * 0.68f, cy + ry * 0.7f}}, k.lit(kAir(fin), w * 0.4f, cy, w * 0.3f, ry), kOw * 0.8f, false, ink);
  }
  // The spiny pattern centres its body at 0.6 w, the same point the spines radiate from; the two
  // must move together.
  const auto shape = ellipsePoints(w * (pattern == 2 ? 0.6f : 0.58f), cy, rx, ry, 40);
  k.polygonS(shape, k.lit(kAir(body), w * 0.2f, cy - ry, w * 0.76f, 2 * ry), kOw, true, ink);
  // The same ellipse drawn in by 2 cm. Patterns are clipped to it so they stay off the outline.
  const auto inside = ellipsePoints(w * (pattern == 2 ? 0.6f : 0.58f), cy, rx - 2, ry - 2, 40);
  if (pattern == 0)  // white bands
    for (float x : {0.45f, 0.66f}) {
      // Each band is 0.07 w wide: on the 120 cm fish they run from 54 to 62.4 and from 79.2 to
      // 87.6, and the clip gives them the body's curve.
      const auto band = clipConvex({{w * x, 0}, {w * (x + 0.07f), 0}, {w * (x + 0.07f), h}, {w * x, h}}, inside);
      k.polygon(band, withAlpha(kWhite, 230));
    }
  else if (pattern == 1)  // a dark saddle
    k.polygon(clipConvex(ellipsePoints(w * 0.5f, cy - h * 0.2f, w * 0.22f, h * 0.16f, 24), inside), withAlpha(kAir(rgb(0x2B3F8F)), 200));
  else if (pattern == 2)  // spots
    for (int i = 0; i < 6; ++i) k.circle(w * (0.35f + 0.35f * hash(i, 21)), cy + h * 0.25f * (hash(i, 22) - 0.5f) * 2, 4.5f, withAlpha(kWhite, 200));
  else  // a pale belly
    k.polygon(clipConvex(ellipsePoints(w * 0.6f, cy + h * 0.2f, w * 0.3f, h * 0.14f, 24), inside), withAlpha(kWhite, 160));
  // The side fin follows the pattern so that it lies over bands or spots.
  k.polygonS({{w * 0.55f, cy + h * 0.05f}, {w * 0.44f, cy + h * 0.22f}, {w * 0.6f, cy + h * 0.16f}}, kAir(fin), kOw * 0.6f, false, ink);
  eye(k, w * 0.8f, cy - h * 0.05f, h * 0.1f);
  k.arc(w * 0.9f, cy + h * 0.1f, h * 0.06f, 2.5f, 20, 150, ink);
}

void jellyfish(Sketch& k) {
  const auto ink = kAir.ink();
  for (int i = 0; i < 5; ++i) {
    const float x = 26 + 14.5f * static_cast<float>(i);
    std::vector<Vec2> t;
    // Eleven points take each tentacle from y 80 down to 165, inside the 170 cm box. Adding i to
    // the phase keeps neighbours from swaying in step.
    for (int s = 0; s <= 10; ++s) t.push_back({x + 6 * std::sin(s * 0.9f + static_cast<float>(i)), 80 + 8.5f * static_cast<float>(s)});
    k.inkedPolyline(t, 4, kAir(rgb(0xFFB3E6)), 2);
  }
  // Y grows downwards, so 180 to 360 degrees is the upper half of the ellipse.
  auto bell = ellipsePoints(55, 72, 48, 56, 40, 180, 360);
  k.glowEllipse(55, 56, 46, 34, withAlpha(rgb(0xFFC8F0), 120), 14);
  k.polygonS(bell, k.lit(kAir(rgb(0xFF8FD8)), 7, 16, 96, 56, 0.35f, 0.15f), kOw, true, ink);
  // Five lobes along the bell's flat edge at y 72. They reach down to y 83 and so also cover the
  // tentacle tops at y 80.
  for (int i = 0; i < 5; ++i) k.circle(18 + 18.5f * static_cast<float>(i), 76, 7, kAir(rgb(0xFF8FD8)));
  k.ellipse(40, 40, 12, 8, withAlpha(kWhite, 160));
  k.circle(42, 58, 3.5f, kAir(rgb(0x5A2A5A)));
  k.circle(68, 58, 3.5f, kAir(rgb(0x5A2A5A)));
  k.arc(55, 62, 5, 2.2f, 30, 150, kAir(rgb(0x5A2A5A)));
}

void whale(Sketch& k) {
  const auto ink = kAir.ink();
  const auto blue = kAir(rgb(0x4F8FE0));
  k.polygonS({{90, 110}, {10, 40}, {40, 96}, {6, 150}}, k.lit(blue, 6, 40, 84, 110), kOw, false, ink);
  std::vector<Vec2> body = ellipsePoints(250, 110, 180, 76, 56);
  k.polygonS(body, k.lit(blue, 70, 34, 360, 152, 0.25f, 0.22f), kOw, true, ink);
  // The belly ellipse is clipped to the body less 3 cm, which leaves the dark outline whole.
  k.polygon(clipConvex(ellipsePoints(270, 150, 150, 40, 40), ellipsePoints(250, 110, 177, 73, 56)), kAir(rgb(0xDDF1FF)));
  for (int i = 0; i < 6; ++i) k.line({200 + 26.f * i, 138}, {206 + 26.f * i, 176}, 3, withAlpha(kAir(rgb(0x9FC6EE)), 220));
  k.polygonS({{230, 150}, {190, 196}, {260, 168}}, k.lit(blue, 190, 150, 70, 46), kOw * 0.8f, false, ink);
  eye(k, 350, 100, 11);
  k.arc(380, 128, 18, 3, 30, 120, ink);
  // A spout of bubbles from the blowhole.
  for (int i = 0; i < 4; ++i) k.ring(330 + 8.f * i, 30 - 7.f * i, 6 + 2.f * i, 2.5f, withAlpha(kWhite, 200));
}

void shark(Sketch& k) {
  const auto ink = kAir.ink();
  const auto grey = kAir(rgb(0x7C90AE));
  k.polygonS({{70, 60}, {8, 8}, {36, 60}, {10, 108}}, k.lit(grey, 8, 8, 62, 100), kOw, false, ink);
  k.polygonS({{150, 40}, {180, 2}, {210, 40}}, k.lit(grey, 150, 2, 60, 38), kOw, false, ink);
  std::vector<Vec2> body;
  // The back runs left to right and the belly below returns right to left, so the points trace one
  // loop without crossing; both edges meet at y 62 at each end.
  for (int i = 0; i <= 24; ++i) {
    const float t = static_cast<float>(i) / 24;
    // Past t = 0.85 the back is pulled down to form the snout. The factor starts at 1 there, so
    // the curve has no step, and falls to 0.1 at the tip; at t = 0.875 it is 0.85.
    body.push_back({60 + 254 * t, 62 - 30 * std::sin(t * 3.1416f) * (t < 0.85f ? 1.f : (1 - t) / 0.15f * 0.9f + 0.1f)});
  }
  for (int i = 24; i >= 0; --i) {
    const float t = static_cast<float>(i) / 24;
    body.push_back({60 + 254 * t, 62 + 26 * std::sin(t * 3.1416f)});
  }
  k.polygonS(body, k.lit(grey, 60, 32, 254, 56), kOw, true, ink);
  k.polygon(clipConvex({{60, 66}, {320, 66}, {320, 100}, {60, 100}}, body), kAir(rgb(0xEEF3FA)));
  k.polygonS({{170, 76}, {140, 112}, {200, 86}}, k.lit(grey, 140, 76, 60, 36), kOw * 0.8f, false, ink);
  for (int i = 0; i < 3; ++i) k.line({228 + 10.f * i, 52}, {224 + 10.f * i, 70}, 2.5f, withAlpha(ink, 180));
  eye(k, 272, 52, 7);
  k.polyline({{262, 78}, {276, 74}, {292, 78}, {304, 72}}, 3, ink);
}

}  // namespace

// The sizes given to fish are decorSize in centimetres, 1.2 x 0.8 m being 120 x 80, and must
// follow that table. A value outside this group paints nothing.
void paintSea(Decor d, Sketch& k) {
  switch (d) {
    case Decor::Peixe01: return fish(k, 120, 80, rgb(0xFF8A3D), rgb(0xFF6A2A), 0);
    case Decor::Peixe02: return fish(k, 130, 90, rgb(0x4F9BFF), rgb(0xFFD23F), 1);
    case Decor::Peixe03: return fish(k, 110, 90, rgb(0xFFD84A), rgb(0xF5A623), 2);
    case Decor::Peixe04: return fish(k, 120, 100, rgb(0xFF8FC8), rgb(0xB58BFF), 3);
    case Decor::AguaViva: return jellyfish(k);
    case Decor::Baleia01: return whale(k);
    case Decor::Tubarao01: return shark(k);
    default: return;
  }
}

}  // namespace game::art::decor_art
