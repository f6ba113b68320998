/*
 * Draws shapes, gradients, blurs and layers onto small canvases in memory and checks the pixels
 * read back from them. Expected results come from three sources: geometry worked out by hand, such
 * as an area or a point known to be inside; colours computed for one blend; or a second canvas
 * that reaches the same picture by another route. The tests build their own painters and share
 * just the constants and helpers at the top, so they can run in any order. Exact comparison is
 * used where two routes must agree to the bit, and a tolerance where rounding may differ.
 */
#include "platform/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/resample.h"
#include "platform/sdl/painter_png.h"

namespace eng {
// GoogleTest finds this by argument-dependent lookup when an assertion on a Color fails, so it has
// to live in the namespace of Color. The int conversions keep a byte-sized channel from being
// printed as a character.
void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}
}  // namespace eng

namespace {

using eng::Color;
using eng::FillRule;
using eng::Paint;
using eng::Painter;
using eng::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kInk{40, 30, 60, 255};
constexpr Color kGreen{60, 190, 90, 255};

int alphaAt(const Painter& p, int x, int y) { return p.colorAt(x, y).a; }

// Sums alpha, the top byte of each pixel, as a fraction of one pixel: alpha 255 adds 1 and alpha
// 128 about 0.5. For an opaque paint on an empty canvas the total is the drawn area in square
// pixels.
double coveredArea(const Painter& p) {
  double sum = 0;
  for (std::uint32_t px : p.pixels()) sum += static_cast<double>(px >> 24) / 255.0;
  return sum;
}

// The tolerance is in levels of 0 to 255 and applies to each channel by itself. The straight
// colour is compared even at low alpha, so callers need pixels whose colour is well defined.
void expectNear(Color got, Color want, int tolerance) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

// Taken by value, so the caller's list keeps its order and can still be drawn forwards.
std::vector<Vec2> reversed(std::vector<Vec2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// A five-pointed star drawn in one stroke, crossing itself.
std::vector<Vec2> pentagram(float cx, float cy, float r) {
  std::vector<Vec2> v;
  for (int k = 0; k < 5; ++k) {
    // Steps of 144 degrees, two fifths of a turn, join every second point, which is what makes the
    // stroke cross itself. The start at -90 degrees gives (cx, cy - r), the top of the star,
    // because y grows downwards.
    const float a = (-90.f + 144.f * static_cast<float>(k)) * kPi / 180.f;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return v;
}

struct Pt {
  int x, y;
};

// One shape and three pixels that pin it down: one fully covered, one never touched, one partly
// covered. Moving a shape means choosing all three again.
struct ShapeCase {
  const char* name;
  std::function<void(Painter&, const Paint&)> draw;
  Pt inside, outside;
  Pt edge;  // a pixel the outline passes through the middle of
};

TEST(PainterShapes, SolidInsideClearOutsideAndSoftAcrossTheEdge) {
  // Sizes are picked so that an outline cuts through a pixel. The rect starts at x = 10.5, leaving
  // column 10 half covered; the circle reaches 32 + 19.5 = 51.5, which splits column 51; the
  // ring's outer radius is 20 + 5 / 2 = 22.5, which splits column 54. The ring's outside point is
  // its own hole.
  const std::vector<ShapeCase> cases = {
      {"rect", [](Painter& p, const Paint& c) { p.fillRect(10.5f, 10, 30, 20, c); }, {20, 20},
       {45, 20}, {10, 20}},
      {"rounded rect",
       [](Painter& p, const Paint& c) { p.fillRoundedRect(8.5f, 8, 40, 30, 10, c); }, {28, 23},
       {9, 8}, {8, 23}},
      {"circle", [](Painter& p, const Paint& c) { p.fillCircle(32, 32, 19.5f, c); }, {32, 32},
       {4, 4}, {51, 31}},
      {"ellipse", [](Painter& p, const Paint& c) { p.fillEllipse(32, 32, 24.5f, 12, c); },
       {32, 32}, {32, 50}, {56, 31}},
      {"triangle",
       [](Painter& p, const Paint& c) { p.fillPolygon({{8, 56.5f}, {56, 56.5f}, {32, 8}}, c); },
       {32, 40}, {8, 10}, {32, 56}},
      {"line with round caps",
       [](Painter& p, const Paint& c) { p.line({10, 32}, {54, 32}, 9, c); }, {7, 32}, {1, 32},
       {32, 27}},
      {"ring", [](Painter& p, const Paint& c) { p.ring(32, 32, 20, 5, c); }, {52, 32}, {32, 32},
       {54, 32}},
      {"star", [](Painter& p, const Paint& c) { p.fillStar(32, 32, 24, 10, 5, c); }, {32, 12},
       {32, 50}, {32, 8}},
  };
  const Color colour{200, 40, 90, 255};
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Painter p(64, 64);
    c.draw(p, colour);
    EXPECT_EQ(p.colorAt(c.inside.x, c.inside.y), colour);
    // The raw value is compared, so an untouched pixel must have no colour left in it either, not
    // just zero alpha.
    EXPECT_EQ(p.pixel(c.outside.x, c.outside.y), 0u);
    const Color edge = p.colorAt(c.edge.x, c.edge.y);
    // The limits are wide because a slanted side or a star's tip does not cover exactly half of
    // its pixel; they rule out a hard edge, which would give 0 or 255.
    EXPECT_GT(edge.a, 20);
    EXPECT_LT(edge.a, 235);
    // Straight alpha: a partly covered pixel keeps the shape's own colour.
    EXPECT_EQ(Color(edge.r, edge.g, edge.b, 255), colour);
  }
}

TEST(PainterShapes, CoverageAddsUpToTheShapesArea) {
  struct AreaCase {
    const char* name;
    std::function<void(Painter&)> draw;
    double area;
  };
  // Areas follow from plane geometry. The rounded rect loses four corner squares but keeps four
  // quarter circles, so 1320 - (4 - pi) * 81 is about 1250.5. The ring of radius 18 and width 6
  // runs from 15 to 21. Lines and capsules are a rectangle plus one full circle for the two caps.
  // The hairline shows that a stroke thinner than a pixel gets paler instead of wider or lost.
  const std::vector<AreaCase> cases = {
      {"rect", [](Painter& p) { p.fillRect(10.25f, 12.6f, 30.5f, 20.3f, kRed); }, 30.5 * 20.3},
      {"rounded rect", [](Painter& p) { p.fillRoundedRect(8.3f, 8.1f, 44, 30, 9, kRed); },
       44.0 * 30 - (4 - kPi) * 81},
      {"circle", [](Painter& p) { p.fillCircle(32.2f, 31.7f, 20.3f, kRed); },
       kPi * 20.3 * 20.3},
      {"ellipse", [](Painter& p) { p.fillEllipse(32, 32, 27, 9.5f, kRed); }, kPi * 27 * 9.5},
      {"triangle", [](Painter& p) { p.fillPolygon({{5.5f, 50}, {58, 44.2f}, {20, 6.3f}}, kRed); },
       0.5 * std::abs((58 - 5.5) * (6.3 - 50) - (20 - 5.5) * (44.2 - 50))},
      {"capsule", [](Painter& p) { p.fillCapsule({12, 20}, {50, 44}, 6.5f, kRed); },
       2 * 6.5 * std::hypot(38.0, 24.0) + kPi * 6.5 * 6.5},
      {"ring", [](Painter& p) { p.ring(32, 32, 18, 6, kRed); }, kPi * (21.0 * 21 - 15.0 * 15)},
      {"hairline", [](Painter& p) { p.line({10, 10}, {50, 40}, 0.5f, kRed); },
       0.5 * 50 + kPi * 0.25 * 0.25},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    Painter p(64, 64);
    c.draw(p);
    // Rounding each pixel's alpha may add up to about half a pixel.
    EXPECT_NEAR(coveredArea(p), c.area, c.area * 0.01 + 0.5);
  }
}

TEST(PainterPolygon, WindingOrderDoesNotMatter) {
  const std::vector<std::vector<Vec2>> polygons = {
      {{6, 6}, {58, 10}, {30, 30}, {54, 56}, {8, 50}},  // concave
      eng::starPoints(32, 32, 26, 11, 6, 10),
      pentagram(32, 33, 28),
  };
  // Both rules must ignore direction: reversing a path only flips the sign of its winding number,
  // which stays non-zero, and leaves the parity of crossings alone.
  for (const FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
    for (const auto& poly : polygons) {
      Painter forward(64, 64), backward(64, 64);
      forward.fillPolygon(poly, kBlue, rule);
      backward.fillPolygon(reversed(poly), kBlue, rule);
      EXPECT_EQ(forward.pixels(), backward.pixels());
      // Two blank canvases would also be equal, so this makes sure that something was drawn.
      EXPECT_GT(coveredArea(forward), 100);
    }
  }
}

// The star's path goes round its middle twice. A winding number of 2 is non-zero and gets filled,
// but it is even, so the even-odd rule leaves a hole there; the arms are circled once and are
// filled by both rules.
TEST(PainterPolygon, FillRulesDecideWhetherACrossedMiddleIsFilled) {
  Painter nonZero(64, 64), evenOdd(64, 64);
  nonZero.fillPolygon(pentagram(32, 32, 28), kBlue, FillRule::NonZero);
  evenOdd.fillPolygon(pentagram(32, 32, 28), kBlue, FillRule::EvenOdd);
  EXPECT_EQ(alphaAt(evenOdd, 32, 32), 0);
  EXPECT_EQ(alphaAt(evenOdd, 32, 10), 255);  // in the top arm
  EXPECT_EQ(alphaAt(nonZero, 32, 10), 255);
  // The strokes crossing the filled middle leave no seam.
  for (int y = 20; y < 44; ++y) {
    for (int x = 20; x < 44; ++x) {
      // The sides of the inner pentagon lie 28 * cos 72 degrees, about 8.65, from the centre, so
      // pixel centres nearer than 8 are inside it. The 0.5 moves from a pixel's corner to its
      // centre.
      if (std::hypot(x + 0.5 - 32, y + 0.5 - 32) < 8) {
        ASSERT_EQ(alphaAt(nonZero, x, y), 255);
      }
    }
  }
}

TEST(PainterPolygon, RoundingGrowsThePolygonWithRoundCorners) {
  Painter grown(64, 64), rounded(64, 64);
  // Growing 15..49 by 15..45 by 6 on every side gives 9..55 by 9..51, which is the 46 x 42 rounded
  // rect drawn next.
  grown.fillPolygon({{15, 15}, {49, 15}, {49, 45}, {15, 45}}, kRed, FillRule::NonZero, 6);
  rounded.fillRoundedRect(9, 9, 46, 42, 6, kRed);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_NEAR(alphaAt(grown, x, y), alphaAt(rounded, x, y), 2);
  }
}

TEST(PainterBlend, SourceOverMixesWithWhatIsBelow) {
  struct BlendCase {
    Color below, above, want;
  };
  // In the third case half-opaque red lies over half-opaque green. The alpha is 128 + 128 * 127 /
  // 255, about 192; red supplies 128 of that and green 64, so the straight colour is 170 red and
  // 85 green. The second case checks that an empty background does not darken the paint.
  const std::vector<BlendCase> cases = {
      {{0, 0, 255, 255}, {255, 0, 0, 128}, {128, 0, 127, 255}},
      {{0, 0, 0, 0}, {255, 0, 0, 128}, {255, 0, 0, 128}},
      {{0, 255, 0, 128}, {255, 0, 0, 128}, {170, 85, 0, 192}},
      {{0, 255, 0, 128}, {255, 0, 0, 255}, {255, 0, 0, 255}},
      {{10, 20, 30, 255}, {255, 255, 255, 0}, {10, 20, 30, 255}},
  };
  for (const BlendCase& c : cases) {
    Painter p(4, 4);
    p.clear(c.below);
    // A radius of 10 covers the whole 4 x 4 canvas, so the probed pixel has full coverage and only
    // the paint's alpha decides the mix.
    p.fillCircle(2, 2, 10, c.above);
    expectNear(p.colorAt(1, 1), c.want, 1);
  }
}

TEST(PainterPaint, GradientsRunBetweenTheirEndColours) {
  const Color top{250, 200, 40, 255}, bottom{40, 60, 200, 255};
  Painter p(8, 40);
  p.fillRect(0, 0, 8, 40, Paint::vertical(0, top, 40, bottom));
  // The centre of row 0 is at 0.5 of 40, already 1/80 of the way, which takes red from 250 to
  // about 247. The tolerance of 4 allows for that.
  expectNear(p.colorAt(3, 0), top, 4);
  expectNear(p.colorAt(3, 39), bottom, 4);
  expectNear(p.colorAt(3, 20), eng::mix(top, bottom, 0.5f), 4);

  const Paint diagonal = Paint::linear({10, 10}, kRed, {30, 30}, kBlue);
  EXPECT_EQ(diagonal.at({10, 10}), kRed);
  EXPECT_EQ(diagonal.at({30, 30}), kBlue);
  EXPECT_EQ(diagonal.at({0, 2}), kRed);  // beyond the ends the end colours hold
  EXPECT_EQ(diagonal.at({40, 35}), kBlue);
  // A point off the axis takes the colour of its projection: (20 * 20 + 0 * 20) / 800 = 0.5, the
  // midpoint.
  expectNear(diagonal.at({30, 10}), eng::mix(kRed, kBlue, 0.5f), 1);

  const Paint lit = Paint::lit(0, 0, 40, 20, kGreen);
  const Color light = lit.at({0, 0}), dark = lit.at({40, 20});
  // Channel sums stand in for brightness, so the exact shades may be tuned as long as the top left
  // is lighter and the bottom right darker than the base colour.
  EXPECT_GT(light.r + light.g + light.b, kGreen.r + kGreen.g + kGreen.b);
  EXPECT_LT(dark.r + dark.g + dark.b, kGreen.r + kGreen.g + kGreen.b);

  // Fading to transparent thins the colour out rather than darkening it.
  const Color faded = Paint::vertical(0, kRed, 10, {0, 0, 0, 0}).at({0, 5});
  // Halfway down, alpha is 128 while red stays 255. Mixing the four channels independently would
  // give a red of 128, a dark fringe.
  expectNear(faded, {255, 0, 0, 128}, 1);
}

TEST(PainterStyle, ShadowFallsDownRightOfTheShape) {
  Painter p(90, 90);
  p.roundedRectStyled(25, 25, 30, 30, 6, kGreen, kInk, 3, true);
  for (int d = 1; d <= 4; ++d) {
    SCOPED_TRACE(d);
    // The square spans 25 to 55, so columns 55 + d - 1 and 25 - d are equally far outside it. For
    // d = 1 these are columns 55 and 24, and any difference comes from the shadow's offset.
    const int right = alphaAt(p, 55 + d - 1, 40), left = alphaAt(p, 25 - d, 40);
    const int below = alphaAt(p, 40, 55 + d - 1), above = alphaAt(p, 40, 25 - d);
    EXPECT_GT(right, left);
    EXPECT_GT(below, above);
    EXPECT_GT(right, 0);
    EXPECT_LE(right, 0.4 * 255);  // soft, not solid
    EXPECT_EQ(p.colorAt(55 + d - 1, 40).r, 0);  // and black
  }

  // The same shape with the shadow switched off must leave these pixels empty, which shows that
  // the alpha measured above came from the shadow.
  Painter bare(90, 90);
  bare.roundedRectStyled(25, 25, 30, 30, 6, kGreen, kInk, 3, false);
  EXPECT_EQ(bare.pixel(57, 40), 0u);
  EXPECT_EQ(bare.pixel(40, 57), 0u);
}

TEST(PainterStyle, OutlineInsideTheGeometryAndLitFromTheTopLeft) {
  Painter p(80, 80);
  // Radius 20 with a 4 px outline puts the ink between 16 and 20 from the centre and the fill
  // inside 16.
  p.circleStyled(40, 40, 20, kGreen, kInk, 4, false);
  EXPECT_EQ(p.colorAt(40, 21), kInk);  // 18.5 px from the centre: in the outline band
  EXPECT_EQ(p.colorAt(58, 40), kInk);
  EXPECT_EQ(p.pixel(40, 61), 0u);  // past the radius: the outline does not grow the shape
  EXPECT_EQ(p.colorAt(48, 48), kGreen);

  // These two pixels mirror each other through the centre. Both centres are 9.5 * sqrt 2, about
  // 13.4, away from it and so clear of the outline, which leaves the side they are on as the only
  // difference.
  const Color lit = p.colorAt(30, 30), shaded = p.colorAt(49, 49);
  EXPECT_EQ(shaded, kGreen);
  EXPECT_GT(lit.r + lit.g + lit.b, kGreen.r + kGreen.g + kGreen.b + 30);
  // The sum alone could rise while one channel fell, so each channel is also held to be no darker
  // than the fill.
  EXPECT_GE(lit.r, kGreen.r);
  EXPECT_GE(lit.g, kGreen.g);
  EXPECT_GE(lit.b, kGreen.b);
}

TEST(PainterStyle, EveryStyledShapeGetsOutlineAndFill) {
  struct StyledCase {
    const char* name;
    std::function<void(Painter&)> draw;
    // onFill is compared with the exact fill colour, so it has to be a spot the highlight does not
    // reach. In the rounded rect, ellipse and capsule it lies below and right of the middle.
    Pt onOutline, onFill;
  };
  const std::vector<StyledCase> cases = {
      {"rounded rect",
       [](Painter& p) { p.roundedRectStyled(10, 10, 44, 40, 8, kGreen, kInk, 3, true); },
       {30, 11}, {40, 40}},
      {"ellipse", [](Painter& p) { p.ellipseStyled(32, 32, 24, 14, kGreen, kInk, 3, true); },
       {32, 19}, {38, 36}},
      {"polygon",
       [](Painter& p) {
         p.polygonStyled({{8, 8}, {56, 8}, {56, 56}}, kGreen, kInk, 3, true, 2);
       },
       {56, 30}, {46, 20}},
      {"capsule", [](Painter& p) { p.capsuleStyled({14, 32}, {50, 32}, 10, kGreen, kInk, 3); },
       {32, 23}, {36, 36}},
  };
  for (const StyledCase& c : cases) {
    SCOPED_TRACE(c.name);
    Painter p(64, 64);
    c.draw(p);
    EXPECT_EQ(p.colorAt(c.onOutline.x, c.onOutline.y), kInk);
    EXPECT_EQ(p.colorAt(c.onFill.x, c.onFill.y), kGreen);
    EXPECT_EQ(p.pixel(1, 1), 0u);
  }
}

TEST(PainterArc, SweepsClockwiseFromTheRightWithRoundCaps) {
  Painter p(64, 64);
  // Angles grow clockwise because y points down, so 0 to 90 covers the lower right quarter. The
  // stroke spans radii 18 to 22.
  p.arc(32, 32, 20, 4, 0, 90, kRed);
  EXPECT_EQ(p.colorAt(32, 51), kRed);  // 90 degrees is straight down on screen
  EXPECT_EQ(p.colorAt(46, 46), kRed);
  EXPECT_EQ(p.pixel(32, 12), 0u);
  EXPECT_EQ(p.pixel(12, 32), 0u);
  EXPECT_GT(alphaAt(p, 52, 30), 0);  // the cap rounds past the start angle
  // The cap has a radius of 2, half the stroke's width. The centre of row 30 is 1.5 above the
  // start and within reach; that of row 27 is 4.5 above and is not.
  EXPECT_EQ(p.pixel(52, 27), 0u);

  Painter full(64, 64), ring(64, 64);
  // From 30 to 390 is one full turn. It has to equal the ring bit for bit, so the round caps may
  // not add coverage where the two ends meet.
  full.arc(32, 32, 20, 4, 30, 390, kRed);
  ring.ring(32, 32, 20, 4, kRed);
  EXPECT_EQ(full.pixels(), ring.pixels());
}

TEST(PainterLayers, DrawCompositesAnotherCanvasAtAnOffset) {
  Painter src(4, 4);
  src.clear(kRed);
  Painter dst(10, 10);
  dst.clear(kBlue);
  // Both draws hang over the border. At (8, 8) only the layer's first 2 x 2 pixels land on the
  // canvas, at (-2, -2) only its last 2 x 2, and the rest must be clipped.
  dst.draw(src, 8, 8, 0.5f);
  dst.draw(src, -2, -2);
  expectNear(dst.colorAt(8, 8), {128, 0, 127, 255}, 1);
  expectNear(dst.colorAt(9, 9), {128, 0, 127, 255}, 1);
  EXPECT_EQ(dst.colorAt(7, 7), kBlue);
  EXPECT_EQ(dst.colorAt(1, 1), kRed);
  EXPECT_EQ(dst.colorAt(2, 2), kBlue);
}

TEST(PainterLayers, BlurSpreadsAlphaButKeepsColour) {
  Painter p(48, 48);
  p.fillRect(18, 18, 12, 12, kRed);
  const double before = coveredArea(p);
  // The square keeps 18 px of margin on each side, so the blur has room to spread without losing
  // alpha over the border. The comparison of total coverage below depends on that.
  p.blur(6);
  const Color spread = p.colorAt(15, 24);
  EXPECT_GT(spread.a, 0);
  EXPECT_LT(spread.a, 255);
  // Empty neighbours have alpha 0 and must not count towards the colour; averaging straight
  // channels would pull the red towards black.
  EXPECT_EQ(Color(spread.r, spread.g, spread.b, 255), kRed);
  EXPECT_LT(alphaAt(p, 18, 18), 255);
  EXPECT_NEAR(coveredArea(p), before, before * 0.02);
}

TEST(PainterLayers, ALayerOfOneColourBlursAsAnyOtherDoes) {
  // One colour blurs by its alpha alone; a blue square far off makes the same red take
  // the general way, and the two agree wherever the blue does not reach.
  Painter alone(96, 40), mixed(96, 40);
  for (Painter* p : {&alone, &mixed}) p->fillCircle(20, 20, 9, {255, 0, 0, 200});
  mixed.fillRect(80, 10, 12, 20, kBlue);
  alone.blur(5);
  mixed.blur(5);
  // Columns stop at 50, 30 px short of the blue square at 80, so its blurred edge stays out of the
  // comparison.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) expectNear(alone.colorAt(x, y), mixed.colorAt(x, y), 1);
  // Far from the circle the pixel must be entirely zero, with no red kept under an alpha of 0.
  EXPECT_EQ(alone.colorAt(95, 20), (Color{0, 0, 0, 0}));
}

// Painted a band of rows at a time, a canvas gives the picture it gives painted whole:
// whatever a band's pixels read from beyond its rows (a blur, a shadow, a layer drawn at
// an offset or another scale) is painted for it. A blur's sums may round a level apart.
TEST(PainterBands, BandsStackUpToThePicturePaintedWhole) {
  // The layer is 24 taller than the canvas and drawn 12 higher, and the + 12 in each ellipse's
  // centre cancels that shift. The blur thus has real content to read above and below the visible
  // rows.
  auto hazeAbove = [](Painter& p) {
    p.fillRect(0, 0, 60, 90, Paint::vertical(0, kBlue, 90, kGreen));
    Painter haze = p.layer(60, 90 + 24);
    haze.fillEllipse(30, 20 + 12, 22, 8, {255, 255, 255, 160});
    haze.fillEllipse(20, 70 + 12, 18, 6, {255, 220, 200, 200});
    haze.blur(8);
    p.draw(haze, 0, -12);
  };
  const std::vector<std::pair<const char*, std::function<void(Painter&)>>> cases = {
      {"a blurred layer drawn above the canvas's top", hazeAbove},
      {"styled shapes whose shadows cross the bands",
       [](Painter& p) {
         p.roundedRectStyled(6, 4, 48, 70, 10, Paint::vertical(4, kRed, 74, kGreen), kInk, 3);
         p.circleStyled(40, 80, 12, kBlue, kInk, 2);
       }},
      {"a blur of the canvas itself, then more drawn over it",
       [](Painter& p) {
         p.fillStar(30, 45, 26, 10, 5, kRed);
         p.blur(5);
         p.line({4, 10}, {56, 84}, 3, kInk);
       }},
      {"a layer of another scale, blurred twice",
       [](Painter& p) {
         // This layer's scale stays 0.5 while the canvas is tried at 1 and 0.72, so drawing it
         // always crosses between two scales.
         Painter layer(30, 45, 0.5f);
         layer.fillCircle(15, 20, 10, kGreen);
         layer.blur(3);
         layer.blur(4);
         p.draw(layer, 10, 20, 0.8f);
       }},
      {"what was read before, with more drawn since",
       [](Painter& p) {
         // The pixel read further down matters for its place, not its result: bands must still
         // come out right when the canvas was read between two drawings.
         p.fillRect(0, 30, 60, 20, kBlue);
         (void)p.pixel(0, 0);
         p.fillCircle(30, 45, 18, {255, 0, 0, 128});
         p.blur(4);
       }},
  };
  for (const auto& [name, draw] : cases)
    for (const float scale : {1.f, 0.72f})
      for (const int rows : {1, 7, 33}) {
        SCOPED_TRACE(std::string(name) + ", scale " + std::to_string(scale) + ", bands of " + std::to_string(rows));
        // Both canvases receive the same drawing. The banded one is asked for its rows before
        // pixels() is called on it, so the bands cannot simply be copied from a picture that this
        // test had already read whole.
        Painter banded(60, 90, scale), whole(60, 90, scale);
        draw(banded);
        draw(whole);
        std::vector<std::uint32_t> bands;
        // The last band may ask for rows past the bottom. At scale 1 with 7 rows, the final call
        // is 84 to 91 and yields the six rows that exist.
        for (int y = 0; y < banded.pixelHeight(); y += rows) {
          const std::vector<std::uint32_t> band = banded.paintRows(y, y + rows);
          bands.insert(bands.end(), band.begin(), band.end());
        }
        const std::vector<std::uint32_t>& expected = whole.pixels();
        // This has to stop the test on a mismatch, because the loop below indexes bands by the
        // size of expected.
        ASSERT_EQ(bands.size(), expected.size());
        // Compared on premultiplied colour: a see-through pixel's colour does not show.
        int worst = 0;
        for (std::size_t k = 0; k < expected.size(); ++k) {
          const int ab = static_cast<int>(bands[k] >> 24), aw = static_cast<int>(expected[k] >> 24);
          worst = std::max(worst, std::abs(ab - aw));
          // Goes through blue, green and red. At alpha 2, channel values of 255 and 128 weigh in
          // as 2 and 1, one level apart, although the straight values look very different.
          for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>(bands[k] >> shift & 255) * ab / 255 -
                                             static_cast<int>(expected[k] >> shift & 255) * aw / 255));
        }
        EXPECT_LE(worst, 1);
        // The canvas painted in bands is still the whole picture when read.
        EXPECT_EQ(banded.pixels(), expected);
      }
  Painter p(10, 10);
  p.fillRect(0, 0, 10, 10, kRed);
  // Of rows 8 to 20 only 8 and 9 exist, and 2 * 10 gives 20 pixels.
  EXPECT_EQ(p.paintRows(8, 20).size(), 20u) << "clamped to the canvas";
  EXPECT_TRUE(p.paintRows(12, 4).empty());
}

// A canvas at half scale is the full-size picture shrunk: every kind of drawing scales
// its lengths, offsets, blurs and gradients alike.
TEST(PainterScale, HalfScaleMatchesTheFullPictureShrunk) {
  const std::vector<std::pair<const char*, std::function<void(Painter&)>>> cases = {
      {"styled circle", [](Painter& p) { p.circleStyled(40, 40, 24, Paint::lit(16, 16, 48, 48, kGreen), kInk, 4); }},
      {"gradient rect",
       [](Painter& p) { p.fillRoundedRect(8, 10, 60, 50, 12, Paint::vertical(10, kRed, 60, kBlue)); }},
      {"line and arc",
       [](Painter& p) {
         p.line({6, 70}, {74, 8}, 6, kInk);
         p.arc(40, 40, 28, 5, 200, 340, kRed);
       }},
      {"blurred layer",
       [](Painter& p) {
         Painter layer = p.layer(p.width(), p.height());
         layer.fillEllipse(40, 40, 30, 16, kBlue);
         layer.blur(6);
         p.draw(layer, 2, 4);
       }},
  };
  for (const auto& [name, draw] : cases) {
    SCOPED_TRACE(name);
    Painter full(80, 80);
    draw(full);
    Painter half(80, 80, 0.5f);
    draw(half);
    // Drawing code works in canvas units, so width() stays 80 at half scale; only the pixel size
    // halves. That is why the same function can draw both pictures.
    ASSERT_EQ(half.width(), 80);
    ASSERT_EQ(half.pixelWidth(), 40);
    ASSERT_EQ(half.pixelHeight(), 40);
    const eng::Pixels shrunk = eng::resample({80, 80, full.pixels()}, 40, 40, eng::Edges::Clamp);
    double error = 0;
    for (std::size_t k = 0; k < shrunk.argb.size(); ++k)
      for (int shift : {0, 8, 16, 24})
        error += std::abs(static_cast<int>(shrunk.argb[k] >> shift & 255) - static_cast<int>(half.pixels()[k] >> shift & 255));
    // An average over 40 * 40 * 4 = 6400 channel values, because single pixels on a sharp edge may
    // differ more between drawing small and shrinking afterwards.
    EXPECT_LT(error / (shrunk.argb.size() * 4.0), 3.0);
  }
}

TEST(PainterPixels, ArgbRowMajorAndTransparentOffTheCanvas) {
  Painter p(3, 2);
  EXPECT_EQ(p.width(), 3);
  EXPECT_EQ(p.height(), 2);
  ASSERT_EQ(p.pixels().size(), 6u);
  p.fillRect(2, 1, 1, 1, Color{10, 20, 30, 255});
  // Pixel (2, 1) is at index 1 * 3 + 2 = 5. Alpha is the top byte, followed by red 0x0A, green
  // 0x14 and blue 0x1E.
  EXPECT_EQ(p.pixels()[5], 0xFF0A141Eu);
  EXPECT_EQ(p.pixel(2, 1), 0xFF0A141Eu);
  EXPECT_EQ(p.pixel(1, 1), 0u);
  EXPECT_EQ(p.pixel(-1, 0), 0u);
  EXPECT_EQ(p.pixel(3, 0), 0u);
  EXPECT_EQ(p.colorAt(0, 2), Color(0, 0, 0, 0));
  // clear replaces instead of blending: the opaque pixel drawn above also ends up as 0x04010203,
  // whereas painting over it would have left its alpha at 255.
  p.clear({1, 2, 3, 4});
  for (std::uint32_t px : p.pixels()) EXPECT_EQ(px, 0x04010203u);
}

TEST(PainterPng, SavedSheetReadsBack) {
  Painter p(16, 8);
  p.fillRect(0, 0, 8, 8, Color{250, 230, 200, 255});
  // The half-transparent block checks that alpha, and the straight colour beneath it, survive the
  // file.
  p.fillRect(8, 0, 8, 8, Color{20, 120, 230, 128});
  const std::string path = ::testing::TempDir() + "painter_test_sheet.png";
  ASSERT_TRUE(eng::savePng(p, path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // SDL_image may return another channel order, so the surface is converted to the layout that
  // pixel() uses. The conversion makes a new surface, and the loaded one can be freed right away.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  ASSERT_EQ(argb->w, 16);
  ASSERT_EQ(argb->h, 8);
  for (int y = 0; y < 8; ++y) {
    // pitch is a row's length in bytes and may include padding, so the row is found with byte
    // arithmetic before the cast to pixels.
    const char* bytes = static_cast<const char*>(argb->pixels) + y * argb->pitch;
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(row[x], p.pixel(x, y));
  }
  SDL_FreeSurface(argb);
  std::remove(path.c_str());
}

}  // namespace
