/*
 * Paints the tall backdrop of each scenery theme and the separate far light that goes with it.
 * themeBackdrop and themeLight wrap the requested theme number into a key, then hand cachedLook a
 * builder for a DrawnLook whose callback paints that theme. A backdrop is layered from back to
 * front: gradient, blurred haze, solid shapes, then small details. The tile repeats vertically, so
 * whatever may cross its top or bottom goes through wrapped, and the rest is laid out to match at
 * both ends. Scattered shapes take their places from hash with an index and a salt.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/art/colors.h"
#include "game/art/decor_looks.h"
#include "game/art/decor_parts.h"
#include "game/art/drawn_look.h"
#include "game/art/look_cache.h"
#include "game/art/looks.h"
#include "game/art/sketch.h"

namespace game::art {

namespace {

using decor_art::hash;
using eng::Vec2;

// Units: 100 x 200, painted at 5.12 px a unit (512 x 1024), one tile 9 x 18 world, like
// the day sky of the start menu.
constexpr float kScale = 5.12f;
constexpr float kW = 100, kH = 200;

// Draws `part` once per tile repeat around the tile, so anything crossing the seam comes
// back in from the other edge.
void wrapped(Sketch& k, const std::function<void(Sketch&)>& part) {
  // A bubble centred at y = 199 with radius 3 reaches 202; the copy moved by -200 sits at -1 and
  // fills in the missing part at the top. `part` runs three times, so it has to draw exactly the
  // same thing each time.
  for (float dy : {-kH, 0.f, kH}) {
    Sketch shifted = k.sub(0, dy, 1);
    part(shifted);
  }
}

// Top and bottom rows match, so the gradient repeats without a seam.
void gradient(Sketch& k, eng::Color edge, eng::Color middle) {
  k.rect(0, 0, kW, kH / 2, k.vertical(0, edge, kH / 2, middle));
  k.rect(0, kH / 2, kW, kH / 2, k.vertical(kH / 2, middle, kH, edge));
}

// Soft shapes painted on a layer of their own and blurred, for distance.
void hazy(eng::Painter& p, float blur, const std::function<void(Sketch&)>& part) {
  // The margin, in pixels, gives the blur real neighbours beyond both tile ends; without it the
  // haze would fade at the seam and show a line. A blur of 4 gives 4 * 3 * 5.12 = 61.44, so 62
  // pixels. The sketch starts `pad` lower and the layer is drawn `pad` higher, which cancels out.
  const int pad = static_cast<int>(std::ceil(blur * 3 * kScale));
  eng::Painter layer = p.layer(p.width(), p.height() + 2 * pad);
  Sketch k(layer, kScale, {0, static_cast<float>(pad)});
  wrapped(k, part);
  layer.blur(blur * kScale);
  p.draw(layer, 0, -pad);
}

// Uses three salts in a row, `salt` to `salt + 2`, so a caller must keep those free of its other
// scatters or the shapes would line up. Sizes above 0.8 become four-pointed stars; the rest are
// dots, whose alpha grows with size and peaks at 110 + 130 * 0.8 = 214, inside a byte.
void sparkles(Sketch& k, int n, eng::Color c, int salt) {
  wrapped(k, [&](Sketch& s) {
    for (int i = 0; i < n; ++i) {
      const float x = 3 + 94 * hash(i, salt), y = kH * hash(i, salt + 1), size = hash(i, salt + 2);
      if (size > 0.8f)
        s.star(x, y, 1.4f + size, 0.4f, 4, withAlpha(c, 230));
      else
        s.circle(x, y, 0.3f + 0.45f * size, withAlpha(c, static_cast<unsigned char>(110 + 130 * size)));
    }
  });
}

void forest(eng::Painter& p) {
  Sketch k(p, kScale);
  gradient(k, rgb(0x9FDCAE), rgb(0xD9F3C6));
  hazy(p, 4, [](Sketch& s) {
    for (int i = 0; i < 10; ++i)
      s.ellipse(100 * hash(i, 61), kH * hash(i, 62), 14 + 10 * hash(i, 63), 9 + 6 * hash(i, 64), withAlpha(rgb(0x7CC48C), 120));
  });
  // Far trunks run the whole height at both sides, so they repeat by themselves.
  const eng::Color trunk = rgb(0x86BE93), trunkFar = rgb(0xA7D5AE);
  k.rect(20, 0, 7, kH, trunkFar);
  k.rect(74, 0, 5, kH, trunkFar);
  k.rect(-2, 0, 10, kH, trunk);
  k.rect(91, 0, 11, kH, trunk);
  wrapped(k, [&](Sketch& s) {
    for (int i = 0; i < 6; ++i) {
      // Branches sit at 10, 43 and so on to 175, which leaves 35 across the seam against 33
      // elsewhere, so the rhythm holds when the tile repeats. The first leaf clump is centred at y
      // = -1 and depends on wrapped to show its other half at the bottom.
      const float y = 10 + 33 * static_cast<float>(i);
      const bool left = i % 2 == 0;
      // The inner edges of the two near trunks: -2 + 10 = 8 on the left and 91 on the right.
      // Moving a trunk means moving these too, or the branches come loose.
      const float x = left ? 8 : 91;
      s.line({x, y}, {x + (left ? 14.f : -14.f), y - 9}, 2.2f, trunk);
      s.ellipse(x + (left ? 16.f : -16.f), y - 11, 8, 5, rgb(0x93CB9C));
    }
    // Hanging moss and leaves drifting down.
    for (int i = 0; i < 14; ++i) {
      const float x = 10 + 80 * hash(i, 65), y = kH * hash(i, 66);
      const float deg = 360 * hash(i, 67);
      const Vec2 a{x, y}, b = a + eng::rotated({3.2f, 0}, deg);
      s.capsule(a, b, 1.1f, withAlpha(i % 2 ? rgb(0xB9E29A) : rgb(0x9AD68E), 220));
    }
  });
  sparkles(k, 26, rgb(0xFFFBD0), 68);
}

void space(eng::Painter& p) {
  Sketch k(p, kScale);
  // Deep enough that every platform, pickup and enemy stands out from it at 3:1 or more.
  gradient(k, rgb(0x15133A), rgb(0x241E58));
  hazy(p, 7, [](Sketch& s) {
    s.ellipse(20, 40, 34, 16, withAlpha(rgb(0xB45AA8), 70));
    s.ellipse(80, 95, 30, 20, withAlpha(rgb(0x3E8CB0), 60));
    s.ellipse(30, 160, 36, 14, withAlpha(rgb(0xC0708A), 55));
    s.ellipse(70, 20, 20, 10, withAlpha(rgb(0x6E5ED0), 80));
  });
  sparkles(k, 70, rgb(0xFFF6D8), 71);
  wrapped(k, [](Sketch& s) {
    s.circle(84, 58, 3.2f, rgb(0x8F7FD8));
    s.arc(84, 58, 3.2f, 0.7f, 200, 300, withAlpha(kWhite, 150));
    s.circle(14, 128, 2.2f, rgb(0x7C9AD8));
    // Drawn before the planet's disc, which then hides the middle and leaves the ring showing on
    // both sides.
    s.ellipse(62, 178, 6, 1.2f, withAlpha(rgb(0xB8A8FF), 160));
    s.circle(62, 178, 2.4f, rgb(0xA890E8));
  });
}

void sea(eng::Painter& p) {
  Sketch k(p, kScale);
  gradient(k, rgb(0x3FA3C8), rgb(0x7CD6DE));
  hazy(p, 5, [](Sketch& s) {
    for (int i = 0; i < 8; ++i)
      s.ellipse(100 * hash(i, 81), kH * hash(i, 82), 18 + 10 * hash(i, 83), 5 + 4 * hash(i, 84), withAlpha(rgb(0xC8F4F0), 90));
  });
  // Kelp along both sides, swaying the whole height so it repeats by itself.
  for (int side = 0; side < 2; ++side)
    for (int strand = 0; strand < 2; ++strand) {
      std::vector<Vec2> pts;
      // The strands stand at 4 and 11 on the left, and at 96 and 89 on the right.
      const float base = side == 0 ? 4.f + 7 * strand : 96.f - 7 * strand;
      for (int i = 0; i <= 40; ++i) {
        const float y = kH * static_cast<float>(i) / 40;
        // Three whole waves fit in the tile height, so x is the same at y = 0 and y = 200 and the
        // strand joins itself. A fractional number of waves would break it at the seam.
        pts.push_back({base + 2.5f * std::sin(y / kH * 6.2832f * 3 + static_cast<float>(strand + side)), y});
      }
      k.polyline(pts, 2.6f, withAlpha(strand ? rgb(0x4FB9A8) : rgb(0x5FC7A8), 220));
      // Leaves sit on points 2, 6 and so on to 38, which is y = 10 to 190, clear of the seam, so
      // they need no wrapping. i / 4 goes up by one per leaf, which alternates the side.
      for (int i = 2; i < 40; i += 4) {
        const Vec2 at = pts[static_cast<std::size_t>(i)];
        const float dir = (i / 4) % 2 ? 1.f : -1.f;
        k.ellipse(at.x + dir * 2.4f, at.y, 2.6f, 1.1f, withAlpha(rgb(0x66CFA6), 220));
      }
    }
  wrapped(k, [](Sketch& s) {
    for (int i = 0; i < 12; ++i) {
      const float x = 8 + 84 * hash(i, 85), y = kH * hash(i, 86), r = 1.2f + 3 * hash(i, 87);
      s.circle(x, y, r, withAlpha(kWhite, 40));
      s.ring(x, y, r, 0.6f, withAlpha(kWhite, 150));
      s.circle(x - r * 0.4f, y - r * 0.4f, r * 0.25f, withAlpha(kWhite, 200));
    }
    for (int i = 0; i < 5; ++i) {  // far fish, only their shapes
      const float x = 20 + 60 * hash(i, 88), y = kH * hash(i, 89);
      s.ellipse(x, y, 3, 1.4f, withAlpha(rgb(0x4A9CC0), 150));
      // The tail starts at x - 2.5, inside the body's left end at x - 3, so no gap opens between
      // them.
      s.polygon({{x - 2.5f, y}, {x - 5, y - 1.6f}, {x - 5, y + 1.6f}}, withAlpha(rgb(0x4A9CC0), 150));
    }
  });
}

void sweet(eng::Painter& p) {
  Sketch k(p, kScale);
  gradient(k, rgb(0xFFC4DC), rgb(0xFFE8CC));
  hazy(p, 5, [](Sketch& s) {
    s.ellipse(15, 50, 30, 9, withAlpha(rgb(0xFFF4FA), 170));
    s.ellipse(85, 120, 32, 10, withAlpha(rgb(0xE8DAFF), 160));
    s.ellipse(30, 180, 28, 8, withAlpha(rgb(0xFFF4FA), 170));
  });
  wrapped(k, [](Sketch& s) {
    const eng::Color bits[] = {rgb(0xFF7EB0), rgb(0x7FD4FF), rgb(0xFFE066), rgb(0x9FE37F), rgb(0xC29BFF)};
    for (int i = 0; i < 40; ++i) {
      const Vec2 a{4 + 92 * hash(i, 91), kH * hash(i, 92)};
      // Half a turn covers every direction, since a capsule looks the same from either end.
      s.capsule(a, a + eng::rotated({1.8f, 0}, 180 * hash(i, 93)), 0.55f, withAlpha(bits[i % 5], 200));
    }
    for (int i = 0; i < 6; ++i) {
      const float x = 10 + 80 * hash(i, 94), y = kH * hash(i, 95);
      s.circle(x - 1.1f, y, 1.3f, withAlpha(kWhite, 170));
      s.circle(x + 1.1f, y, 1.3f, withAlpha(kWhite, 170));
      s.polygon({{x - 2.3f, y + 0.4f}, {x + 2.3f, y + 0.4f}, {x, y + 2.8f}}, withAlpha(kWhite, 170));
    }
  });
  sparkles(k, 16, kWhite, 96);
}

// The far light of each theme, painted in its own 100-unit-wide box.
void lightOf(int theme, eng::Painter& p) {
  // The box is 100 units wide at any pixel size, but its height follows the shape in kLightSizes:
  // 44.4 units for theme 1, 33.3 for theme 3 and 60 for theme 4. The shafts and the rainbow are
  // drawn to end at about those heights.
  const float s = static_cast<float>(p.width()) / 100;
  Sketch k(p, s);
  switch (theme) {
    case 0:  // the sun, high and to the right
      k.glow(50, 50, 34, withAlpha(rgb(0xFFF6C8), 170), 14);
      for (int i = 0; i < 12; ++i) {
        const Vec2 d = eng::rotated({1, 0}, 30.f * static_cast<float>(i));
        k.capsule(Vec2{50, 50} + d * 26, Vec2{50, 50} + d * 34, 2.2f, withAlpha(rgb(0xFFE98A), 200));
      }
      k.circle(50, 50, 22, rgb(0xFFE066));
      k.circle(50, 50, 18, rgb(0xFFF0A0));
      break;
    case 1:  // light falling through the leaves
      for (int i = 0; i < 5; ++i) {
        const float x = 8 + 21 * static_cast<float>(i);
        k.polygon({{x, 0}, {x + 7, 0}, {x + 16, 44}, {x + 3, 44}}, withAlpha(rgb(0xFFFBD8), 50 + 12 * (i % 2)));
      }
      k.glowEllipse(50, 0, 60, 8, withAlpha(rgb(0xFFFBD8), 120), 6);
      break;
    case 2:  // a ringed giant, far off
      // Dim and far: what climbs past it stays the brightest thing on screen.
      k.glow(50, 50, 40, withAlpha(rgb(0x8A70C8), 60), 10);
      k.circle(50, 50, 34, k.linear({20, 20}, rgb(0x5A4A98), {80, 80}, rgb(0x352A6A)));
      k.ellipse(40, 38, 14, 8, withAlpha(rgb(0x8A78C8), 90));
      k.ring(50, 50, 44, 3, withAlpha(rgb(0xA898D8), 80));
      break;
    case 3:  // the surface far above, shining down
      k.glowEllipse(50, 0, 70, 14, withAlpha(rgb(0xE8FFFA), 150), 8);
      for (int i = 0; i < 6; ++i) {
        const float x = 2 + 18 * static_cast<float>(i);
        k.polygon({{x, 0}, {x + 6, 0}, {x + 12 - 4 * (i % 3), 34}, {x + 2, 34}}, withAlpha(rgb(0xE8FFFA), 45));
      }
      break;
    default:  // a rainbow over the sweet sky
      for (int i = 0; i < 6; ++i) {
        const eng::Color bands[] = {rgb(0xFF8FB0), rgb(0xFFC27A), rgb(0xFFEB8A), rgb(0xA8E8A0), rgb(0x9FD4FF), rgb(0xC8A8FF)};
        // Each band is 4.4 wide but only 4.2 further in than the last, so neighbours overlap
        // slightly and no sky shows between them. The centre at y = 60 is the bottom edge of this
        // box, so the arcs end on it.
        k.arc(50, 60, 46 - 4.2f * static_cast<float>(i), 4.4f, 180, 360, withAlpha(bands[i], 120));
      }
      break;
  }
}

// World sizes, in the order of the cases in lightOf. Changing a proportion changes how much of
// that drawing fits in its box.
constexpr Vec2 kLightSizes[kSceneryThemes] = {{3.4f, 3.4f}, {9.0f, 4.0f}, {4.4f, 4.4f}, {9.0f, 3.0f}, {6.0f, 3.6f}};

}  // namespace

// Accepts any number, negative ones included: with n themes, -1 % n is -1, adding n gives n - 1,
// and the last % n leaves that alone. Theme 0 reuses the existing backdrop.
eng::LookPtr themeBackdrop(int theme) {
  const int key = ((theme % kSceneryThemes) + kSceneryThemes) % kSceneryThemes;
  if (key == 0) return backdrop(0);
  return cachedLook(key, [key] {
    return std::make_shared<DrawnLook>(Vec2{kW * kScale, kH * kScale}, [key](eng::Painter& p, const std::string&) {
      switch (key) {
        case 1: return forest(p);
        case 2: return space(p);
        case 3: return sea(p);
        default: return sweet(p);
      }
    });
  });
}

eng::Vec2 themeLightSize(int theme) { return kLightSizes[((theme % kSceneryThemes) + kSceneryThemes) % kSceneryThemes]; }

eng::LookPtr themeLight(int theme) {
  const int key = ((theme % kSceneryThemes) + kSceneryThemes) % kSceneryThemes;
  return cachedLook(key, [key] {
    const Vec2 size = kLightSizes[key];
    // 60 pixels per world unit, so 3.4 becomes 204. Rounding removes the float error and keeps the
    // size in whole pixels.
    return std::make_shared<DrawnLook>(Vec2{std::round(size.x * 60), std::round(size.y * 60)},
                                       [key](eng::Painter& p, const std::string&) { lightOf(key, p); });
  });
}

eng::LookPtr plainSky() {
  return cachedLook(0, [] {
    // The colour changes only from top to bottom, so a narrow strip is enough and can be stretched
    // sideways without loss. Its two ends differ, so unlike the theme tiles it does not repeat
    // vertically.
    return std::make_shared<DrawnLook>(Vec2{32, 256}, [](eng::Painter& p, const std::string&) {
      Sketch k(p, 1);
      k.rect(0, 0, 32, 256, k.vertical(0, rgb(0x8CCBF5), 256, rgb(0xD2EEFF)));
    });
  });
}

}  // namespace game::art
