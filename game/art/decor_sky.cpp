/*
 * Paints the blue-sky decor: clouds, birds, balloons, a floating house, a flying dog and a plane
 * towing a banner. paintSky picks one routine by enum value, and nearly all of them use fixed
 * centimetre coordinates that fit that object's box in decorSize; the plain cloud takes its size
 * as arguments. The clouds are built on the shared puffyCloud, the rest from layered shapes where
 * the far parts come first and the near ones cover their joints. No state survives a call.
 */
#include <cmath>

#include "game/art/decor_parts.h"
#include "game/art/geometry.h"

namespace game::art::decor_art {

namespace {

using eng::Vec2;

// Shifts a colour 22% towards pale sky blue and leaves its alpha alone. The white clouds are given
// their colours directly instead.
const Soft kAir{rgb(0xC4E9FF), 0.22f};

void cloud(Sketch& k, float w, float h, int shape) {
  // The inset leaves room for the 4 cm of ink that puffyCloud adds around its shape: with a 6 cm
  // side margin the outline stops 2 cm short of the box edge.
  puffyCloud(k, 6, 8, w - 12, h - 14, shape, kWhite, rgb(0xDDEBF8), withAlpha(rgb(0xA8C8E6), 200), 4);
  k.ellipse(w * 0.36f, h * 0.38f, w * 0.1f, h * 0.07f, withAlpha(kWhite, 200));
}

// A long low cloud with a small one riding on it.
void cloudPair(Sketch& k) {
  const auto ink = withAlpha(rgb(0xA8C8E6), 200);
  // The small cloud goes first because the large one must cover its belly; they overlap between y
  // 40 and 60.
  puffyCloud(k, 96, 4, 132, 56, 2, kWhite, rgb(0xDDEBF8), ink, 4);
  puffyCloud(k, 6, 40, 200, 62, 0, kWhite, rgb(0xDDEBF8), ink, 4);
  k.ellipse(70, 60, 22, 6, withAlpha(kWhite, 200));
}

// A round little bird flying right, wing raised, three tail feathers.
void chick(Sketch& k) {
  const auto ink = kAir.ink();
  const auto body = kAir(rgb(0xFFC93C)), wing = kAir(rgb(0xFF8A3D));
  for (float deg : {-25.f, 0.f, 25.f}) {
    // Each feather is a 24 cm vector pointing left, turned about the shared root at (26, 50): 0
    // degrees ends at (2, 50), and 25 degrees either way ends about 10 cm above or below. The
    // body, whose left edge is at x 22, then hides the root.
    const Vec2 tip = Vec2{26, 50} + eng::rotated({-24, 0}, deg);
    k.capsuleS({26, 50}, tip, 7, k.lit(wing, 0, 30, 30, 40), kOw * 0.8f, false, ink);
  }
  k.ellipseS(58, 52, 36, 30, k.lit(body, 22, 22, 72, 60), kOw, true, ink);
  k.ellipse(64, 64, 22, 14, kAir(rgb(0xFFF0B8)));
  k.polygonS({{90, 44}, {114, 52}, {90, 60}}, k.lit(kAir(rgb(0xFF9F1C)), 90, 44, 24, 16), kOw * 0.8f, false, ink);
  k.circle(78, 42, 7, kAir(rgb(0x3A2A55)));
  k.circle(80, 40, 2.6f, kWhite);
  k.ellipse(84, 56, 6, 3.5f, withAlpha(kAir(rgb(0xFF8FA3)), 200));
  // The wing, raised in the beat.
  std::vector<Vec2> w = ellipsePoints(0, 0, 26, 12, 28);
  // The wing is built around the origin, turned, and only then moved. Moving it first would swing
  // it around the sketch's corner instead of its own centre.
  for (auto& p : w) p = Vec2{50, 36} + eng::rotated(p, -35);
  k.polygonS(w, k.lit(wing, 30, 14, 40, 40), kOw, false, ink);
  k.line({40, 40}, {56, 26}, 3, withAlpha(kWhite, 140));
}

// A swallow in a glide: slim body, long swept wings, forked tail.
void swallow(Sketch& k) {
  const auto ink = kAir.ink();
  const auto back = kAir(rgb(0x3F7FE0)), belly = kAir(rgb(0xE6F4FF));
  k.polygonS({{34, 50}, {2, 30}, {18, 50}, {4, 72}}, k.lit(back, 2, 30, 32, 42), kOw * 0.8f, false, ink);
  // The far wing: a little darker and painted before the body, which covers its root. The near
  // wing comes after the body for the same reason of depth.
  k.polygonS({{50, 46}, {30, 66}, {86, 80}, {64, 54}}, k.lit(eng::shade(back, -0.1f), 30, 46, 56, 34), kOw * 0.8f, false, ink);
  k.ellipseS(64, 50, 34, 15, k.lit(back, 30, 35, 68, 30), kOw, true, ink);
  // Clipped to an ellipse 1 cm smaller than the body, so the pale belly follows the body's curve
  // without reaching its edge.
  k.polygon(clipConvex(ellipsePoints(68, 58, 28, 9, 24), ellipsePoints(64, 50, 33, 14, 32)), belly);
  k.polygonS({{96, 46}, {116, 50}, {96, 54}}, kAir(rgb(0x5A4A3A)), kOw * 0.6f, false, ink);
  k.circle(86, 45, 5, kAir(rgb(0x2A2145)));
  k.circle(87.5f, 43.5f, 1.8f, kWhite);
  k.ellipse(90, 53, 5, 3, withAlpha(kAir(rgb(0xFF7A5C)), 220));
  k.polygonS({{46, 44}, {24, 4}, {40, 8}, {70, 42}}, k.lit(back, 24, 4, 46, 40), kOw * 0.9f, false, ink);
  k.line({44, 36}, {32, 12}, 3, withAlpha(kWhite, 130));
}

// Colour a fills the envelope and b the knot. String and knot come first, because the envelope
// reaches down to y 124 and has to overlap the knot's top at 122.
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

// A hot-air balloon: a striped envelope, its ropes and a wicker basket.
void hotAirBalloon(Sketch& k) {
  const auto ink = kAir.ink();
  // The test on x pairs each basket corner with the rope top on its own side: 36 goes up to 24 and
  // 64 to 76, so the ropes close in towards the basket.
  for (float x : {36.f, 64.f}) k.line({x < 50 ? 24.f : 76.f, 112}, {x, 156}, 2.5f, withAlpha(ink, 200));
  k.roundRectS(32, 152, 36, 30, 5, k.lit(kAir(rgb(0xC8894A)), 32, 152, 36, 30), kOw * 0.8f, true, ink);
  k.line({34, 164}, {66, 164}, 2.5f, withAlpha(kAir(rgb(0x8A5A2E)), 220));
  // The arc runs 220 degrees, from lower left over the top to lower right; 380 is the same
  // direction as 20. The two mouth points must then be added right before left, or the outline
  // would cross itself.
  std::vector<Vec2> env = ellipsePoints(50, 56, 46, 50, 40, 160, 380);
  env.push_back({64, 124});
  env.push_back({36, 124});
  k.polygonS(env, k.lit(kAir(rgb(0x4FD6C8)), 4, 6, 92, 118, 0.3f, 0.2f), kOw, true, ink);
  for (float x0 : {-30.f, 0.f}) {
    std::vector<Vec2> band;
    for (int i = 0; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20;
      // The stripe narrows towards the mouth as the factor drops from 1 to 0.4. The first one's
      // left edge goes from x 20 at the top to x 38 at y 122.
      band.push_back({50 + x0 * (1 - 0.6f * t * t), 8 + 114 * t});
    }
    for (int i = 20; i >= 0; --i) {
      const float t = static_cast<float>(i) / 20;
      band.push_back({50 + (x0 + 15) * (1 - 0.6f * t * t), 8 + 114 * t});
    }
    // At y 8 the envelope is only about 26 cm wide, so the stripes' upper corners stick out and
    // this clip trims them.
    k.polygon(clipConvex(band, env), kAir(rgb(0xFFD23F)));
  }
  // The stripes are clipped to the envelope itself with no inset and can run over its outline, so
  // it is stroked again on top.
  k.polyline(env, kOw * 0.6f, withAlpha(ink, 160));
  k.ellipse(30, 36, 8, 16, withAlpha(kWhite, 150));
}

void house(Sketch& k) {
  const auto ink = kAir.ink();
  // Strings first, so the balloons sit over their ends.
  const Vec2 knot{150, 262};
  // Balloon centres, matched by index with the colours below. The painting loop counts to 9, so
  // both lists and that count must change together.
  const Vec2 tops[] = {{60, 130}, {100, 80}, {150, 60}, {200, 90}, {228, 150}, {120, 160}, {180, 170}, {84, 196}, {206, 210}};
  // Strings start 40 cm under the centre, near the balloon's lower edge, and all meet at the tip
  // of the roof.
  for (Vec2 t : tops) k.line(t + Vec2{0, 40}, knot, 2, withAlpha(ink, 170));
  const eng::Color colours[] = {rgb(0xFF6B8B), rgb(0xFFD23F), rgb(0x5FD0FF), rgb(0x8BE36B), rgb(0xC58BFF),
                                rgb(0xFF9F4A), rgb(0x5FE3C0), rgb(0xFF8FD8), rgb(0x7FA8FF)};
  for (int i = 0; i < 9; ++i) {
    const Vec2 t = tops[i];
    // hash returns a value from 0 up to but not including 1, so radii run from 30 to just under 36
    // and are the same at every paint.
    const float r = 30 + 6 * hash(i, 7);
    k.ellipseS(t.x, t.y, r, r * 1.15f, k.lit(kAir(colours[i]), t.x - r, t.y - r, 2 * r, 2 * r, 0.3f, 0.2f), kOw * 0.8f,
               false, ink);
    k.ellipse(t.x - r * 0.35f, t.y - r * 0.4f, r * 0.22f, r * 0.35f, withAlpha(kWhite, 140));
  }
  // The little house hanging under them.
  k.roundRectS(168, 252, 22, 40, 3, k.lit(kAir(rgb(0xB5705A)), 168, 252, 22, 40), kOw * 0.8f, true, ink);
  k.roundRectS(64, 320, 172, 92, 6, k.lit(kAir(rgb(0xFFE3B3)), 64, 320, 172, 92), kOw, true, ink);
  // Painted after the chimney and walls because it hides the chimney's foot and the top edge of
  // the walls.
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
    // From the top down the streaks start further right, get thinner (9, 7, 5) and fade (alpha
    // 150, 120, 90). All end at x 130, under the cloud painted next.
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
  // The cape goes first so the body covers where it is attached. The hind leg also precedes the
  // body, while the forelegs follow it and are in turn overlapped by the head.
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
  // Lens centres are 20 cm apart with a 9 cm radius, which leaves a 2 cm bridge between them.
  for (float x : {136.f, 156.f}) k.circleS(x, 32, 9, k.lit(kAir(rgb(0x7FE0FF)), x - 9, 23, 18, 18, 0.4f, 0.1f), 3, false, ink);
  k.circle(150, 50, 4.5f, kAir(rgb(0x3A2A55)));
  k.circle(151, 48.5f, 1.6f, kWhite);
}

// A propeller plane flying right with a banner in tow.
void plane(Sketch& k) {
  const auto ink = kAir.ink();
  k.line({196, 56}, {252, 58}, 2.5f, withAlpha(ink, 200));
  std::vector<Vec2> banner;
  // The upper edge goes left to right and the lower one back again, making one closed loop. Both
  // use the same wave, so the cloth stays 58 cm high wherever it ripples.
  for (int i = 0; i <= 16; ++i) banner.push_back({8 + 190 * i / 16.f, 26 + 6 * std::sin(i * 0.8f)});
  for (int i = 16; i >= 0; --i) banner.push_back({8 + 190 * i / 16.f, 84 + 6 * std::sin(i * 0.8f)});
  k.polygonS(banner, k.lit(kAir(rgb(0xFFF8EC)), 8, 20, 190, 70, 0.1f, 0.12f), kOw, true, ink);
  for (int i = 0; i < 4; ++i) {
    const float x = 34 + 44 * static_cast<float>(i);
    // Turns x back into the banner's point index so the emblem rides the same ripple around the
    // middle height of 55. At x 34 the index is about 2.19, the sine about 0.98 and y about 61. A
    // change to the banner's wave must be repeated here.
    const float y = 55 + 6 * std::sin((x - 8) / 190 * 16 * 0.8f);
    if (i % 2 == 0)
      k.star(x, y, 14, 6, 5, kAir(rgb(0xFFB627)));
    else
      k.circle(x, y, 10, kAir(rgb(0xFF6B8B)));
  }
  const auto body = kAir(rgb(0xF0443A)), wing = kAir(rgb(0xFFD23F));
  k.polygonS({{252, 20}, {276, 20}, {296, 52}, {258, 54}}, k.lit(body, 252, 20, 44, 34), kOw * 0.9f, false, ink);
  // The far wing, darker and painted before the fuselage; the brighter near wing is laid over the
  // fuselage further down.
  k.ellipseS(318, 82, 44, 10, k.lit(eng::shade(wing, -0.15f), 274, 72, 88, 20), kOw * 0.8f, false, ink);
  k.capsuleS({266, 60}, {388, 60}, 26, k.lit(body, 260, 34, 134, 52), kOw, true, ink);
  // The rectangle is wider and taller than the ellipse except at y 42, so it cuts only the bottom
  // and leaves a flat-based canopy.
  k.polygon(clipConvex(ellipsePoints(330, 40, 22, 18, 24), {{300, 0}, {360, 0}, {360, 42}, {300, 42}}), kAir(rgb(0x9FE6FF)));
  k.circle(330, 36, 8, kAir(rgb(0xF2C48D)));
  k.capsule({322, 30}, {338, 30}, 4, kAir(rgb(0x5A3A2A)));
  k.capsule({270, 52}, {376, 52}, 4, withAlpha(kWhite, 130));
  k.ellipseS(334, 66, 52, 11, k.lit(wing, 282, 55, 104, 22), kOw * 0.9f, false, ink);
  k.circleS(396, 60, 9, kAir(rgb(0xC8CCD8)), kOw * 0.7f, false, ink);
  // A translucent upright ellipse, 80 cm tall, stands for the spinning blades.
  k.ellipse(408, 60, 6, 40, withAlpha(kAir(rgb(0xE6E9F2)), 170));
}

}  // namespace

// A value outside the sky group paints nothing. Apart from cloud, the routines do not scale, so a
// new size in decorSize also needs new coordinates here.
void paintSky(Decor d, Sketch& k) {
  switch (d) {
    case Decor::Nuvem01: return cloud(k, 300, 130, 0);
    case Decor::Nuvem02: return cloudPair(k);
    case Decor::Nuvem03: return cloud(k, 360, 150, 2);
    case Decor::Flappy00: return chick(k);
    case Decor::Flappy01: return swallow(k);
    case Decor::Balao01: return balloon(k, rgb(0xFF5A6E), rgb(0xD13A52), false);
    case Decor::Balao02: return hotAirBalloon(k);
    case Decor::CasaBalao: return house(k);
    case Decor::Nvoadora: return flyingCloud(k);
    case Decor::Cachorro: return skyDog(k);
    case Decor::Aviao: return plane(k);
    default: return;
  }
}

}  // namespace game::art::decor_art
