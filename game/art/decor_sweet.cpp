/*
 * Paints six sweet-shaped decorations, with the Decor value given to paintSweet choosing one. Each
 * painter works in fixed coordinates of its own and lays its shapes from back to front, so the
 * order of calls decides what hides what. Base fills go through kAir for a shared tint, and
 * translucent white highlights go on top without it. The balloon and the donut keep the points of
 * their topping's outline, so that sprinkles can be tested against the very shape that was filled.
 */
#include <cmath>
#include <vector>

#include "game/art/decor_parts.h"
#include "game/art/geometry.h"

namespace game::art::decor_art {

namespace {

using eng::Vec2;

const Soft kAir{rgb(0xFFD9EC), 0.2f};

const eng::Color kSprinkles[] = {rgb(0xFF5A8A), rgb(0x5FD0FF), rgb(0xFFE14D), rgb(0x8BE36B), rgb(0xB58BFF), kWhite};

// n counts tries, not sprinkles: a piece that misses `inside` is dropped. Each piece reads salt,
// salt + 1 and salt + 2 for x, y and angle, so two calls need salts at least 3 apart to keep their
// layouts unrelated.
void sprinkles(Sketch& k, const std::vector<Vec2>& inside, float x, float y, float w, float h, int n, int salt) {
  for (int i = 0; i < n; ++i) {
    const Vec2 a{x + w * hash(i, salt), y + h * hash(i, salt + 1)};
    // Half a turn covers every slant, because a capsule looks the same from either end.
    const Vec2 b = a + eng::rotated({9, 0}, 180 * hash(i, salt + 2));
    const auto piece = clipConvex({a + Vec2{0, -2}, b + Vec2{0, -2}, b + Vec2{0, 2}, a + Vec2{0, 2}}, inside);
    // The clipped piece only answers yes or no; the capsule itself is drawn whole. The 6 must
    // match the length of kSprinkles.
    if (!piece.empty()) k.capsule(a, b, 2.2f, kAir(kSprinkles[i % 6]));
  }
}

// A hot-air balloon that is a cupcake: frosting envelope, paper-cup basket.
void cupcakeBalloon(Sketch& k) {
  const auto ink = kAir.ink();
  // The ropes lean inwards, from x 70 to 76 and from 110 to 104. They come first so the frosting,
  // which reaches down to y 158, hides their tops and the cup hides their lower ends.
  for (float x : {70.f, 110.f}) k.line({x, 150}, {x + (x < 90 ? 6.f : -6.f), 196}, 2.5f, withAlpha(ink, 200));
  const auto top = ellipsePoints(90, 84, 78, 74, 48);
  k.polygonS(top, k.lit(kAir(rgb(0xFFB3D9)), 12, 10, 156, 148, 0.3f, 0.18f), kOw, true, ink);
  for (int i = 0; i < 4; ++i) k.arc(90, 84, 30 + 14.f * i, 4, 200, 330, withAlpha(kWhite, 120));
  sprinkles(k, top, 30, 30, 120, 100, 22, 31);
  k.circleS(90, 14, 13, k.lit(kAir(rgb(0xF0443A)), 77, 1, 26, 26, 0.4f, 0.1f), kOw * 0.8f, false, ink);
  k.polygonS({{58, 194}, {122, 194}, {114, 234}, {66, 234}}, k.lit(kAir(rgb(0x7FD8FF)), 58, 194, 64, 40), kOw, true, ink);
  // Four pleats split the cup into five equal strips: 64 / 5 = 12.8 along the top and 48 / 5 = 9.6
  // along the narrower bottom, so they converge with its sides.
  for (int i = 1; i < 5; ++i) k.line({58 + 12.8f * i, 196}, {66 + 9.6f * i, 232}, 2.5f, withAlpha(kWhite, 170));
}

void donut(Sketch& k) {
  const auto ink = kAir.ink();
  k.circleS(65, 65, 58, k.lit(kAir(rgb(0xE8B070)), 7, 7, 116, 116), kOw, true, ink);
  std::vector<Vec2> icing;
  for (int i = 0; i < 48; ++i) {
    const float a = 6.2832f * static_cast<float>(i) / 48;
    // Seven waves run round the icing, its radius swinging between 43 and 53. That stays inside
    // the dough's 58 even with the icing centred 2 units higher.
    const float r = 48 + 5 * std::sin(a * 7);
    icing.push_back({65 + r * std::cos(a), 63 + r * std::sin(a)});
  }
  k.polygon(icing, kAir(rgb(0xFF7EB8)));
  sprinkles(k, icing, 16, 14, 98, 98, 26, 41);
  // The hole is painted, not cut out. It has to follow the sprinkles so that it covers those that
  // land in the middle.
  k.circleS(65, 65, 18, kAir(rgb(0xFFD9EC)), kOw, false, ink);
  k.circle(65, 65, 14, kAir(rgb(0xFFE8F3)));
  k.arc(65, 63, 40, 5, 200, 250, withAlpha(kWhite, 160));
}

void lollipop(Sketch& k) {
  const auto ink = kAir.ink();
  k.roundRectS(50, 100, 10, 96, 5, k.lit(kAir(kWhite), 50, 100, 10, 96, 0, 0.1f), kOw * 0.7f, true, ink);
  k.circleS(55, 55, 50, kAir(rgb(0xFFF3F8)), kOw, true, ink);
  // Three arms start 120 degrees apart (2.094 rad) and each makes two turns (12.57 rad) while its
  // radius grows to 44. Neighbouring arms end up about 44 / 2 / 3 = 7.3 units apart, less than the
  // stroke of 9, so the bands touch with no gap.
  for (int s = 0; s < 3; ++s) {
    std::vector<Vec2> spiral;
    for (int i = 0; i <= 60; ++i) {
      const float t = static_cast<float>(i) / 60;
      const float a = t * 12.57f + static_cast<float>(s) * 2.094f;
      spiral.push_back({55 + 44 * t * std::cos(a), 55 + 44 * t * std::sin(a)});
    }
    k.polyline(spiral, 9, kAir(s == 0 ? rgb(0xFF5A8A) : s == 1 ? rgb(0x5FD0FF) : rgb(0xFFD23F)));
  }
  k.arc(55, 55, 40, 6, 200, 250, withAlpha(kWhite, 180));
  k.polygonS({{55, 104}, {34, 122}, {42, 96}}, kAir(rgb(0xB58BFF)), kOw * 0.6f, false, ink);
  k.polygonS({{55, 104}, {76, 122}, {68, 96}}, kAir(rgb(0xB58BFF)), kOw * 0.6f, false, ink);
}

void cottonCandy(Sketch& k) {
  puffyCloud(k, 8, 10, 284, 120, 2, kAir(rgb(0xFFD1EA)), kAir(rgb(0xC9B8FF)), withAlpha(rgb(0xD58BC0), 200), 4);
  // Separate salts for x, y and radius keep the three values of a dot from moving in step.
  for (int i = 0; i < 10; ++i) k.circle(40 + 220 * hash(i, 51), 40 + 70 * hash(i, 52), 4 + 4 * hash(i, 53), withAlpha(kWhite, 150));
}

void bonbon(Sketch& k) {
  const auto ink = kAir.ink();
  const auto wrap = kAir(rgb(0x8BE36B));
  // The inner points of both wrapper ends, x 50 and 110, lie within the body's 40 to 120, so the
  // body drawn next hides the joins.
  k.polygonS({{50, 40}, {6, 10}, {14, 40}, {6, 70}}, k.lit(wrap, 6, 10, 44, 60), kOw * 0.8f, false, ink);
  k.polygonS({{110, 40}, {154, 10}, {146, 40}, {154, 70}}, k.lit(wrap, 110, 10, 44, 60), kOw * 0.8f, false, ink);
  const auto body = ellipsePoints(80, 40, 40, 30, 40);
  k.polygonS(body, k.lit(kAir(rgb(0x5FD0FF)), 40, 10, 80, 60), kOw, true, ink);
  // Each slanted stripe runs from y 0 to 80, taller than the body's 10 to 70, and is cut to the
  // body's own points so that its ends follow the curve.
  for (float x : {62.f, 84.f, 106.f})
    k.polygon(clipConvex({{x - 6, 0}, {x + 2, 0}, {x - 10, 80}, {x - 18, 80}}, body), withAlpha(kWhite, 200));
  k.ellipse(68, 26, 12, 5, withAlpha(kWhite, 160));
}

void iceCream(Sketch& k) {
  const auto ink = kAir.ink();
  k.polygonS({{22, 80}, {98, 80}, {60, 176}}, k.lit(kAir(rgb(0xE9B46A)), 22, 80, 76, 96), kOw, true, ink);
  for (int i = 0; i < 4; ++i) {
    k.line({30 + 18.f * i, 84}, {62 + 12.f * i - 20, 150}, 2.5f, withAlpha(kAir(rgb(0xB57A3A)), 200));
    // This is the line above mirrored about x = 60, the cone's axis; together they make the waffle
    // lattice.
    k.line({90 - 18.f * i, 84}, {58 - 12.f * i + 20, 150}, 2.5f, withAlpha(kAir(rgb(0xB57A3A)), 200));
  }
  // The scoops come after the cone to cover its flat rim at y 80. The two side scoops go first so
  // the upper one overlaps both, and the cherry rests on that.
  k.circleS(40, 72, 26, k.lit(kAir(rgb(0x9FE8C8)), 14, 46, 52, 52), kOw, false, ink);
  k.circleS(80, 72, 26, k.lit(kAir(rgb(0xFFB3D9)), 54, 46, 52, 52), kOw, false, ink);
  k.circleS(60, 44, 28, k.lit(kAir(rgb(0xFFF1C8)), 32, 16, 56, 56), kOw, false, ink);
  k.circleS(60, 14, 10, k.lit(kAir(rgb(0xF0443A)), 50, 4, 20, 20, 0.4f, 0.1f), kOw * 0.8f, false, ink);
  k.circle(50, 36, 6, withAlpha(kWhite, 170));
}

}  // namespace

void paintSweet(Decor d, Sketch& k) {
  switch (d) {
    case Decor::Doce0: return cupcakeBalloon(k);
    case Decor::Doce1: return donut(k);
    case Decor::Doce2: return lollipop(k);
    case Decor::Doce3: return cottonCandy(k);
    case Decor::Doce4: return bonbon(k);
    case Decor::Doce5: return iceCream(k);
    // A value outside these six paints nothing.
    default: return;
  }
}

}  // namespace game::art::decor_art
