/*
 * Paints the forest's decorations in the sketch's units, with paintForest choosing one scene by
 * its Decor value. The scenes share a few pieces: limbs are tapering strokes along a list of
 * points, and leaves are placed on them at given angles. Most colours pass through kAir first,
 * which gives the scenery a common tint, while the lights of the star branch skip it. Later shapes
 * cover earlier ones, so the order of calls within a scene matters.
 */
#include <cmath>
#include <vector>

#include "game/art/decor_parts.h"
#include "game/art/geometry.h"

namespace game::art::decor_art {

namespace {

using eng::Vec2;

const Soft kAir{rgb(0xCDEFD2), 0.3f};

// A pointed leaf from `base`, `deg` degrees from pointing right (clockwise on screen).
void leaf(Sketch& k, Vec2 base, float deg, float len, eng::Color c, bool vein = true) {
  // The leaf is outlined pointing right, out along one edge and back along the other, then turned
  // and moved to its base. The half-width w * sin(pi t) * (1 - 0.3 t) puts the widest part a
  // little nearer the stem: a leaf of length 40 has w = 14.4 and is 12.2 to either side at its
  // middle.
  const float w = len * 0.36f;
  std::vector<Vec2> pts;
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12;
    pts.push_back({len * t, -w * std::sin(t * 3.1416f) * (1 - 0.3f * t)});
  }
  // Runs from 11 down to 1 because the first loop already placed the tip and the base; including
  // them would double those points.
  for (int i = 11; i > 0; --i) {
    const float t = static_cast<float>(i) / 12;
    pts.push_back({len * t, w * std::sin(t * 3.1416f) * (1 - 0.3f * t)});
  }
  for (auto& p : pts) p = base + eng::rotated(p, deg);
  // The light's box is a square around the base, large enough for the leaf at any angle, so the
  // light does not turn with the leaf.
  k.polygonS(pts, k.lit(c, base.x - len, base.y - len, 2 * len, 2 * len, 0.22f, 0.18f), kOw * 0.7f, false, kAir.ink());
  if (vein) k.line(base, base + eng::rotated({len * 0.8f, 0}, deg), 2, withAlpha(eng::shade(c, 0.35f), 200));
}

// A smooth bough through the points, thick at the first and thin at the last.
void bough(Sketch& k, const std::vector<Vec2>& pts, float from, float to, eng::Color c) {
  const auto ink = kAir.ink();
  // All the ink goes down before any of the colour. Finished one segment at a time, each new
  // segment's ink would cut across the colour of the one before it at the joint.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 1; i < pts.size(); ++i) {
      // t starts one step in, so the first segment is already thinner than `from`: six points from
      // 26 to 7 begin at 22.2 and end at 7. Fewer than two points draw nothing.
      const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
      const float r = from + (to - from) * t;
      k.capsule(pts[i - 1], pts[i], pass == 0 ? r + kOw : r, pass == 0 ? ink : c);
    }
  for (std::size_t i = 1; i < pts.size(); ++i)
    k.line(pts[i - 1] + Vec2{0, -from * 0.35f}, pts[i] + Vec2{0, -to * 0.35f}, 3, withAlpha(eng::shade(c, 0.25f), 160));
}

// Gives n + 1 points with both ends at height y and the middle lower by depth. n is a divisor and
// must be above zero; the default of 24 puts the lowest point at index 12.
std::vector<Vec2> sag(float x0, float x1, float y, float depth, int n = 24) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({x0 + (x1 - x0) * t, y + depth * std::sin(t * 3.1416f)});
  }
  return pts;
}

void vine(Sketch& k) {
  const auto stem = kAir(rgb(0x5E9B3A));
  const auto pts = sag(-10, 950, 52, 80);
  // The strands are drawn before the main stem so that its stroke covers their upper ends.
  for (int i = 2; i < 24; i += 3) {
    const Vec2 top = pts[static_cast<std::size_t>(i)];
    const float len = 60 + 70 * hash(i, 2);
    k.inkedLine(top, top + Vec2{6 * std::sin(i * 1.7f), len}, 3.5f, stem, 2.5f);
    leaf(k, top + Vec2{0, len}, 90 + 30 * std::sin(i * 2.3f), 30, kAir(rgb(0x7FCB4F)), false);
  }
  bough(k, pts, 9, 9, stem);
  for (int i = 1; i < 24; ++i) {
    const Vec2 at = pts[static_cast<std::size_t>(i)];
    // Odd leaves point up to the right and even ones down to the left, so both sides of the stem
    // are covered.
    leaf(k, at, i % 2 ? -60.f - 20 * hash(i, 3) : 120.f + 20 * hash(i, 4), 38 + 14 * hash(i, 5),
         kAir(i % 3 ? rgb(0x6CC24A) : rgb(0x8FD65A)));
  }
  for (int i = 3; i < 24; i += 5) k.circleS(pts[static_cast<std::size_t>(i)].x, pts[static_cast<std::size_t>(i)].y + 16, 9,
                                           kAir(rgb(0xFF8FB8)), 3, false, kAir.ink());
}

void branch(Sketch& k) {
  const auto bark = kAir(rgb(0x8A5A3C));
  const std::vector<Vec2> main = {{-20, 120}, {150, 108}, {320, 118}, {480, 100}, {620, 110}, {700, 96}};
  bough(k, main, 26, 7, bark);
  bough(k, {{300, 116}, {380, 150}, {450, 170}}, 10, 4, bark);
  bough(k, {{180, 108}, {240, 62}, {300, 40}}, 10, 4, bark);
  for (int i = 0; i < 16; ++i) {
    const float t = 0.1f + 0.9f * static_cast<float>(i) / 15;
    // The leaves follow a formula of their own, not the points of main. It ends at about (700,
    // 102), close to the bough's end at (700, 96), so moving the bough means adjusting this too.
    const Vec2 at{-20 + 720 * t, 118 - 20 * t + 10 * std::sin(t * 9)};
    const float deg = (i % 2 ? -70.f : 70.f) + 30 * (hash(i, 8) - 0.5f);
    leaf(k, at, deg, 46 + 20 * hash(i, 9), kAir(i % 3 ? rgb(0x5DB544) : rgb(0x86D65E)));
  }
  leaf(k, {450, 170}, 60, 40, kAir(rgb(0x6CC24A)));
  leaf(k, {300, 40}, -40, 40, kAir(rgb(0x6CC24A)));
}

// A tree standing at the left edge of its box, its crown reaching in over the climb.
void leftTree(Sketch& k) {
  const auto bark = kAir(rgb(0x7A4E34));
  const auto ink = kAir.ink();
  k.polygonS({{0, 900}, {0, 0}, {70, 0}, {96, 300}, {120, 620}, {150, 900}}, k.lit(bark, 0, 0, 150, 900, 0.15f, 0.2f), kOw, true, ink);
  for (int i = 0; i < 6; ++i) k.line({20 + 12 * static_cast<float>(i % 3), 80 + 140 * static_cast<float>(i)},
                                     {34 + 12 * static_cast<float>(i % 3), 150 + 140 * static_cast<float>(i)}, 4,
                                     withAlpha(eng::shade(bark, -0.25f), 200));
  bough(k, {{80, 380}, {200, 320}, {320, 300}, {420, 260}}, 22, 8, bark);
  bough(k, {{60, 180}, {160, 150}, {250, 115}}, 16, 6, bark);
  bough(k, {{100, 620}, {220, 600}, {300, 560}}, 16, 6, bark);
  struct Clump { float x, y, r; };
  const Clump clumps[] = {{250, 110, 90}, {150, 100, 80}, {340, 170, 70}, {420, 270, 100}, {320, 310, 70},
                          {495, 320, 70}, {300, 570, 80}, {210, 610, 60}, {380, 610, 60}};
  for (const Clump& c : clumps)
    k.circleS(c.x, c.y, c.r, k.lit(kAir(rgb(0x4FA83E)), c.x - c.r, c.y - c.r, 2 * c.r, 2 * c.r, 0.25f, 0.22f), kOw, true, ink);
  // A separate loop, so that highlights, flecks and fruit lie over all the clumps instead of
  // vanishing under a neighbour drawn later. Its count must match the length of clumps.
  for (int i = 0; i < 9; ++i) {
    const Clump& c = clumps[i];
    k.circle(c.x - c.r * 0.3f, c.y - c.r * 0.35f, c.r * 0.45f, withAlpha(kAir(rgb(0x8FDB62)), 200));
    // i * 3 + j numbers the 27 flecks from 0 to 26, so each has its own input to hash.
    for (int j = 0; j < 3; ++j)
      k.ellipse(c.x + c.r * (0.5f * hash(i * 3 + j, 14) - 0.1f), c.y + c.r * (0.6f * hash(i * 3 + j, 15) - 0.05f),
                c.r * 0.14f, c.r * 0.08f, withAlpha(kAir(rgb(0x3A8A34)), 170));
    if (i % 3 == 0) k.circleS(c.x + c.r * 0.3f, c.y + c.r * 0.2f, 10, kAir(rgb(0xFF6B6B)), 3, false, ink);
  }
}

// A jungle tree at the right edge of its box, with big fronds leaning in.
void rightTree(Sketch& k) {
  const auto bark = kAir(rgb(0x9A6A44));
  const auto ink = kAir.ink();
  k.polygonS({{580, 900}, {580, 0}, {520, 0}, {490, 300}, {470, 620}, {440, 900}}, k.lit(bark, 440, 0, 140, 900, 0.15f, 0.2f), kOw, true, ink);
  for (int i = 0; i < 12; ++i) {
    const float y = 40 + 72 * static_cast<float>(i);
    // The rings shift left on the way down to follow the leaning trunk: x is 537.6 at y 40 and
    // 490.1 at y 832.
    k.arc(540 - 0.06f * y, y, 36, 4, 200, 340, withAlpha(eng::shade(bark, -0.3f), 190));
  }
  auto frond = [&](Vec2 base, float deg, float len, eng::Color c) {
    const Vec2 tip = base + eng::rotated({len, 0}, deg);
    // The bend is set in the frond's own direction and turned with it. The angles used here all
    // point left, which turns the offset downwards, so the fronds droop.
    const Vec2 mid = base + eng::rotated({len * 0.5f, -len * 0.12f}, deg);
    k.inkedPolyline({base, mid, tip}, 5, kAir(rgb(0x4E8A34)), 2.5f);
    for (int i = 1; i < 9; ++i) {
      const float t = static_cast<float>(i) / 9;
      // The sine has the same height as the rib's bend, 0.12 of the length, which keeps the leaf
      // pairs close to the rib.
      const Vec2 at = base + (tip - base) * t + eng::rotated({0, -len * 0.12f * std::sin(t * 3.1416f)}, deg);
      // Leaves shrink towards the tip: on a frond of 380 they go from about 100 units to 59.
      leaf(k, at, deg + 55, len * 0.28f * (1 - 0.5f * t), c, false);
      leaf(k, at, deg - 55, len * 0.28f * (1 - 0.5f * t), c, false);
    }
  };
  frond({520, 90}, 200, 380, kAir(rgb(0x57B548)));
  frond({520, 90}, 160, 330, kAir(rgb(0x6CC24A)));
  frond({520, 90}, 240, 220, kAir(rgb(0x4FA83E)));
  frond({500, 480}, 190, 300, kAir(rgb(0x6CC24A)));
  frond({500, 480}, 150, 240, kAir(rgb(0x57B548)));
  for (Vec2 c : {Vec2{500, 120}, Vec2{530, 130}, Vec2{512, 150}})
    k.circleS(c.x, c.y, 18, k.lit(kAir(rgb(0xC08A4A)), c.x - 18, c.y - 18, 36, 36), 3.5f, false, ink);
}

// Past 300 m: a branch hung with glowing blossoms and fireflies.
void starBranch(Sketch& k) {
  const auto bark = kAir(rgb(0x6E4A5E));
  const std::vector<Vec2> main = {{940, 150}, {780, 130}, {620, 150}, {460, 128}, {330, 140}, {240, 120}};
  bough(k, main, 24, 7, bark);
  bough(k, {{640, 148}, {580, 200}, {520, 230}}, 9, 4, bark);
  for (int i = 0; i < 14; ++i) {
    const float t = static_cast<float>(i) / 13;
    const Vec2 at{940 - 700 * t, 150 - 20 * t + 8 * std::sin(t * 8)};
    leaf(k, at, (i % 2 ? 235.f : 125.f) + 20 * (hash(i, 11) - 0.5f), 40, kAir(rgb(0x58A86A)));
  }
  const Vec2 lanterns[] = {{760, 200}, {560, 214}, {420, 190}, {300, 188}, {680, 196}};
  Vec2 flies[12];
  // The places are stored because each firefly is drawn twice, as a glow on the layer and later as
  // a sharp dot.
  for (int i = 0; i < 12; ++i) flies[i] = {60 + 840 * hash(i, 12), 30 + 220 * hash(i, 13)};
  // Every glow on one layer, blurred once: a blur per light would cost a blur per light.
  eng::Painter glows = k.painter().layer(k.painter().width(), k.painter().height());
  // The layer matches the painter's size and the sketch on it has the same scale, so the glows
  // land in place when drawn back at 0, 0. This relies on k having no offset of its own.
  Sketch g(glows, k.scale());
  for (Vec2 l : lanterns) g.circle(l.x, l.y, 30, withAlpha(rgb(0xFFF3A0), 150));
  for (Vec2 f : flies) g.circle(f.x, f.y, 8, withAlpha(rgb(0xF6FF8A), 200));
  // The blur has to follow the last glow and come before the layer is drawn back. The blossoms and
  // dots are painted afterwards, straight onto k, so they stay crisp.
  glows.blur(k.px(12));
  k.painter().draw(glows, 0, 0);
  for (int i = 0; i < 5; ++i) {
    const Vec2 l = lanterns[i];
    k.line({l.x, l.y - 56}, {l.x, l.y - 20}, 2.5f, withAlpha(kAir.ink(), 200));
    k.starS(l.x, l.y, 22, 11, 5, k.lit(kAir(i % 2 ? rgb(0xFFD7F0) : rgb(0xFFF0A0)), l.x - 22, l.y - 22, 44, 44, 0.4f, 0.1f),
            3, false, 18.f * static_cast<float>(i));
    k.circle(l.x, l.y, 6, rgb(0xFFE066));
  }
  for (Vec2 f : flies) k.circle(f.x, f.y, 3.5f, rgb(0xFFFFD0));
}

}  // namespace

void paintForest(Decor d, Sketch& k) {
  switch (d) {
    case Decor::Cipo01: return vine(k);
    case Decor::Galho01: return branch(k);
    case Decor::ArvoreE: return leftTree(k);
    case Decor::ArvoreD: return rightTree(k);
    case Decor::GalhoEster: return starBranch(k);
    // Any other Decor value leaves the sketch untouched.
    default: return;
  }
}

}  // namespace game::art::decor_art
