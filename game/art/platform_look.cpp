/*
 * Paints the seven platform kinds and wraps each one as a look. platform() is the entry: its look
 * calls paintPlatform, which wraps the painter in a Sketch, sets the shadow and switches to the
 * routine for the kind. Apart from the crate, the routines start from a Slab, fill it with body,
 * and clip flat details to Slab::inside so they stay off the ink rim. Draw order is the layering:
 * whatever is painted later covers what came before.
 */
#include <cmath>
#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/drawn_look.h"
#include "game/art/geometry.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/platform_parts.h"

namespace game::art {

namespace {

using eng::Vec2;
constexpr float kOw = kPlatformOutline;

// Outer box and corner radius, in platform units. inside() takes the rim off each side and off the
// radius: 95 x 16 with radius 7 leaves 90.6 x 11.6 with radius 4.8.
struct Slab {
  float x, y, w, h, r;
  std::vector<Vec2> inside() const { return roundedRectPoints(x + kOw, y + kOw, w - 2 * kOw, h - 2 * kOw, r - kOw); }
};

// The box given to lit is 2.2 times the slab's height, which steepens the light: on a 95 x 16 slab
// the gradient falls 35.2 units over 66.5 across, not 16.
void body(Sketch& k, const Slab& s, eng::Color c) {
  k.roundRectS(s.x, s.y, s.w, s.h, s.r, k.lit(c, s.x, s.y, s.w, s.h * 2.2f, 0.25f, 0.2f), kOw);
}

// A darker lip along the bottom gives every slab the same thickness cue.
void lip(Sketch& k, const Slab& s, eng::Color c, float depth = 3.5f) {
  // The rectangle overshoots the slab on three sides and the clip rounds it off. With y 3, h 16
  // and depth 3.5 the lip runs from 13.3 to 16.8, where the rim begins.
  k.polygon(clipConvex({{0, s.y + s.h - kOw - depth}, {100, s.y + s.h - kOw - depth}, {100, 40}, {0, 40}}, s.inside()),
            eng::shade(c, -0.22f));
}

void yellow(Sketch& k) {
  const Slab s{1.5f, 3, 95, 16, 7};
  const auto c = rgb(0xFFC93C);
  body(k, s, c);
  lip(k, s, c);
  k.capsule({s.x + 8, s.y + 4.2f}, {s.x + s.w - 30, s.y + 4.2f}, 1.3f, withAlpha(kWhite, 150));
}

void blue(Sketch& k) {
  const Slab s{1.5f, 3, 95, 16, 7};
  const auto c = rgb(0x3E9BFF);
  body(k, s, c);
  lip(k, s, c);
  // The icy crust: a frosting with round drips of uneven length, so it reads as ice and
  // not as a second colour band.
  const auto inside = s.inside();
  // Crust and drips share this one gradient, so no seam shows where they overlap.
  const auto frost = k.vertical(s.y, kWhite, s.y + 10, rgb(0xCDEEFF));
  k.polygon(clipConvex({{0, 0}, {100, 0}, {100, s.y + 5}, {0, s.y + 5}}, inside), frost);
  const float drips[] = {2.2f, 3.6f, 1.6f, 2.8f, 4.4f, 2.0f, 3.0f, 1.8f, 3.8f, 2.4f, 1.7f, 3.2f, 2.6f};
  // The bound must match the length of drips. The longest drip is 5 + 4.4 units, ending at y 12.4,
  // just above the lip at 13.3.
  for (int i = 0; i < 13; ++i) {
    const float x = s.x + 4 + 7.3f * static_cast<float>(i);
    const float r = 2.1f + 0.35f * static_cast<float>(i % 3);
    k.polygon(clipConvex(roundedRectPoints(x - r, s.y, 2 * r, 5 + drips[i], r, 6), inside), frost);
  }
  for (float x : {20.f, 52.f, 80.f}) k.star(x, s.y + 11, 2.2f, 0.7f, 4, withAlpha(kWhite, 220));
}

void green(Sketch& k) {
  // Sits two units lower than the yellow slab: the tufts reach 4.6 above its top, to y 0.4, and
  // need that room in the box.
  const Slab s{1.5f, 5, 95, 14.5f, 6.5f};
  const auto dirt = rgb(0x9C6A3C);
  body(k, s, dirt);
  lip(k, s, dirt, 3);
  // Grass with a scalloped hem over the soil, then tufts poking above the top edge.
  std::vector<Vec2> grass = {{0, 0}, {100, 0}};
  // Runs right to left, carrying on from the (100, 0) corner so the outline doesn't cross itself.
  // The hem moves between y 12 and 13.6, leaving a strip of soil above the lip at 14.3.
  for (int i = 0; i <= 40; ++i) {
    const float x = 100 - 2.5f * static_cast<float>(i);
    grass.push_back({x, s.y + 7 + 1.6f * std::abs(std::sin(x * 0.42f))});
  }
  k.polygon(clipConvex(grass, s.inside()), k.vertical(s.y, rgb(0x8BE35A), s.y + 9, rgb(0x3DB84A)));
  for (float x : {12.f, 33.f, 61.f, 86.f}) {
    const std::vector<Vec2> tuft = {{x - 5, s.y + 2.5f}, {x - 4.2f, s.y - 2.8f}, {x - 1.8f, s.y - 0.4f},
                                    {x, s.y - 4.6f}, {x + 1.9f, s.y - 0.4f}, {x + 4.4f, s.y - 2.6f}, {x + 5, s.y + 2.5f}};
    // Not clipped to the slab, since the blades have to cross its rim.
    k.polygonS(tuft, k.vertical(s.y - 4.6f, rgb(0xA5EE6A), s.y + 2, rgb(0x5ED14F)), kOw * 0.5f, false);
  }
  k.circle(45, s.y + 11.5f, 1.3f, withAlpha(rgb(0x5A3A1E), 200));
  k.circle(70, s.y + 12.5f, 1.0f, withAlpha(rgb(0x5A3A1E), 200));
}

void darkBlue(Sketch& k) {
  const Slab s{1.5f, 5.5f, 95, 11, 4.5f};
  // Light enough to stand out from the deepest night of the space theme.
  const auto c = rgb(0x6E9CFF);
  body(k, s, c);
  lip(k, s, c, 2.5f);
  k.rect(s.x + 5, s.y + kOw + 1.2f, s.w - 10, 1.3f, withAlpha(kWhite, 90));
  // Four rivets: one near each end and a pair 14 units either side of the middle.
  for (float x : {s.x + 5.f, s.x + s.w - 5.f, 50.f - 14, 50.f + 14}) {
    k.circleS(x, s.y + s.h * 0.52f, 1.8f, k.lit(rgb(0xC9D6F2), x - 2, s.y + 3, 4, 4, 0.4f, 0.2f), 0.6f, false);
  }
}

void red(Sketch& k) {
  const Slab s{1.5f, 3, 95, 16, 7};
  const auto c = rgb(0xF0483E);
  body(k, s, c);
  // Hot warning stripes across the middle, plain ends so the shape stays a slab.
  const std::vector<Vec2> band = {{s.x + 12, 0}, {s.x + s.w - 12, 0}, {s.x + s.w - 12, 40}, {s.x + 12, 40}};
  // The slab's inside cut down to x 13.5 to 84.5, which keeps both ends plain.
  const auto inside = clipConvex(s.inside(), band);
  // Starts and stops beyond the band so that slanted stripes fill it from edge to edge. The first,
  // at x 5.5, lies wholly to its left and is clipped away.
  for (float x = s.x + 4; x < s.x + s.w; x += 9) {
    const std::vector<Vec2> stripe = {{x, s.y}, {x + 4.5f, s.y}, {x - 1.5f, s.y + s.h}, {x - 6, s.y + s.h}};
    k.polygon(clipConvex(stripe, inside), k.vertical(s.y, rgb(0xFFD23F), s.y + s.h, rgb(0xFF8A1F)));
  }
  // Comes after the stripes here, so the dark edge runs across their lower ends as well.
  lip(k, s, c, 3);
  for (float x : {s.x + 6.f, s.x + s.w - 6.f}) k.circleS(x, s.y + 7.5f, 1.9f, rgb(0xFFE0D0), 0.6f, false);
}

// dir is 1 for right and -1 for left. The shape extends 11 units back from tipX, so the left arrow
// with its tip at 5 ends at 16.
void arrow(Sketch& k, float tipX, float y, float dir) {
  const std::vector<Vec2> pts = {{tipX, y}, {tipX - dir * 6, y - 5.5f}, {tipX - dir * 6, y - 2.2f},
                                 {tipX - dir * 11, y - 2.2f}, {tipX - dir * 11, y + 2.2f},
                                 {tipX - dir * 6, y + 2.2f}, {tipX - dir * 6, y + 5.5f}};
  k.polygonS(pts, kWhite, kOw * 0.6f, false);
}

void moving(Sketch& k) {
  const Slab s{1.5f, 3, 95, 16, 8};
  const auto c = rgb(0x9B5CF6);
  body(k, s, c);
  lip(k, s, c);
  // Chevrons pointing both ways along its middle: the moving one is known by its pattern.
  for (float x : {34.f, 42.f, 58.f, 66.f}) {
    const float d = x < 50 ? -1.f : 1.f;
    k.polyline({{x - d * 2.5f, s.y + 3.2f}, {x + d * 2.5f, s.y + 7}, {x - d * 2.5f, s.y + 10.8f}}, 2.4f, kWhite);
  }
  arrow(k, s.x + 3.5f, s.y + 7, -1);
  arrow(k, s.x + s.w - 3.5f, s.y + 7, 1);
}

// The shadow call must follow the constructor, which installs a heavier default on the painter.
// Only the exploding kind looks at the frame name.
void paintPlatform(eng::Painter& p, PlatformKind kind, const std::string& frame) {
  Sketch k(p, kPlatformScale);
  k.shadow(0.7f, 1.3f, 1.6f, 0.28f);
  switch (kind) {
    case PlatformKind::Yellow: return yellow(k);
    case PlatformKind::Blue: return blue(k);
    case PlatformKind::Green: return green(k);
    case PlatformKind::DarkBlue: return darkBlue(k);
    case PlatformKind::Red: return red(k);
    case PlatformKind::Moving: return moving(k);
    case PlatformKind::Exploding: return paintTntCrate(k, frame == "Explosao");
  }
}

}  // namespace

// The look is 410 x 90 pixels: 22 x 4.1 is 90.2, rounded. The paint closure takes kind by value
// because it is kept in the look after this call has returned.
eng::LookPtr platform(PlatformKind kind) {
  return cachedLook(kind, [kind] {
    DrawnLook::Pick pick;
    // This flag name must equal the frame name tested in paintPlatform, or the burst is never
    // painted. Other kinds keep a default pick.
    if (kind == PlatformKind::Exploding) pick = firstFlagOn({"Explosao"});
    return std::make_shared<DrawnLook>(
        eng::Vec2{std::round(kPlatformW * kPlatformScale), std::round(kPlatformH * kPlatformScale)},
        [kind](eng::Painter& p, const std::string& frame) { paintPlatform(p, kind, frame); }, pick);
  });
}

}  // namespace game::art
