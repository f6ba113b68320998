/*
 * Draws each icon from fixed coordinates in a 100-unit box, y growing downwards. drawIcon splits
 * them in two groups: icons with their own colours go straight to the sketch, where the order of
 * calls decides what covers what. The rest are queued as parts of a Glyph and painted together, so
 * overlapping parts merge into one outlined shape. Within a Glyph, later fills cover earlier ones
 * and details cover all fills. A new icon needs a case in drawIcon or in glyphParts, otherwise
 * nothing is drawn for it.
 */
#include "game/art/icons.h"

#include <cmath>

#include "game/art/colors.h"
#include "game/art/gadgets.h"
#include "game/art/geometry.h"
#include "game/art/glyph.h"

namespace game::art {

namespace {

using eng::Vec2;
constexpr float kOw = 6;

// dir is 1 for an arrow pointing right and -1 for left; shaft is half the shaft's thickness. With
// tip 92, top 14 and bottom 86, the head is 39.6 long, so its base is at 52.4 and the tail ends at
// 8.84.
std::vector<Vec2> arrowPoints(float tipX, float dir, float top, float bottom, float shaft) {
  const float mid = (top + bottom) * 0.5f, head = (bottom - top) * 0.55f;
  return roundCorners({{tipX, mid}, {tipX - dir * head, top}, {tipX - dir * head, mid - shaft},
                       {tipX - dir * head * 2.1f, mid - shaft}, {tipX - dir * head * 2.1f, mid + shaft},
                       {tipX - dir * head, mid + shaft}, {tipX - dir * head, bottom}},
                      5);
}

// The cone's wide edge is at x = 52, which is also the centre of the arcs that the Sound icon
// adds.
void speaker(Glyph& g) { g.polygon(roundCorners({{12, 37}, {30, 37}, {52, 17}, {52, 83}, {30, 63}, {12, 63}}, 5)); }

// The right stem and head sit 10 higher than the left ones, and the beam rises by the same 10
// across its length.
void note(Glyph& g) {
  g.line({42, 72}, {42, 24}, 10);
  g.line({82, 62}, {82, 14}, 10);
  g.polygon(roundCorners({{37, 18}, {87, 8}, {87, 26}, {37, 36}}, 4));
  g.ellipse(30, 73, 15, 12);
  g.ellipse(70, 63, 15, 12);
}

void gear(Glyph& g) {
  std::vector<Vec2> cog;
  for (int i = 0; i < 64; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 64.f;
    // Eight points make one tooth and its gap, so 64 points give 8 teeth. Points 0 to 3 have
    // phases 4 to 7 and lie in a gap at 32; points 4 to 7 have phases 0 to 3 and form a tooth at
    // 44.
    const float phase = std::fmod(static_cast<float>(i) + 4.f, 8.f);
    const float r = phase < 4 ? 44.f : 32.f;
    cog.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  g.polygon(roundCorners(cog, 2.5f, 2));
  g.detail([](Sketch& k) { k.circle(50, 50, 13, kInk); });
}

void trophy(Sketch& k) {
  const auto gold = rgb(0xFFC21E);
  // Handles come first so the cup hides their inner ends. Their ink band is 7 + 12 = 19 wide under
  // a 7 wide gold one, which leaves 6 of outline on either side.
  k.arc(22, 36, 13, 7 + 2 * kOw, 90, 270, kInk);
  // 450 rather than 90 keeps the end angle above the start, so the sweep runs through 360 on the
  // right-hand side.
  k.arc(78, 36, 13, 7 + 2 * kOw, 270, 450, kInk);
  k.arc(22, 36, 13, 7, 90, 270, deepen(gold, 0.2f));
  k.arc(78, 36, 13, 7, 270, 450, deepen(gold, 0.2f));
  k.roundRectS(26, 82, 48, 12, 4, k.lit(rgb(0x8A5A2E), 26, 82, 48, 12), kOw * 0.8f);
  k.roundRectS(42, 62, 16, 24, 3, k.lit(gold, 42, 62, 16, 24), kOw * 0.8f);
  // Drawn after the stem, whose top at y = 62 disappears behind the cup's lower edge at 64.
  k.polygonS(roundCorners({{20, 14}, {80, 14}, {76, 44}, {62, 64}, {38, 64}, {24, 44}}, 6),
             k.lit(gold, 20, 14, 60, 50, 0.3f, 0.2f), kOw * 0.8f);
  k.star(50, 36, 11, 4.8f, 5, kWhite);
}

void flagBR(Sketch& k) {
  k.roundRectS(6, 20, 88, 62, 9, k.lit(rgb(0x22A94A), 6, 20, 88, 62, 0.15f, 0.1f), kOw * 0.8f);
  k.polygon({{50, 27}, {86, 51}, {50, 75}, {14, 51}}, rgb(0xFFD21F));
  k.circle(50, 51, 15, rgb(0x2453C7));
  // The band runs from x = 34 to 66, just past the disc's 35 to 65, and is clipped to the disc so
  // it ends on the curve.
  k.polygon(clipConvex({{34, 48}, {66, 53}, {66, 57}, {34, 52}}, ellipsePoints(50, 51, 15, 15, 32)), kWhite);
  k.circle(45, 58, 1.3f, kWhite);
  k.circle(55, 60, 1.3f, kWhite);
}

void flagUS(Sketch& k) {
  const float x = 6, y = 20, w = 88, h = 62;
  k.roundRectS(x, y, w, h, 9, kWhite, kOw * 0.8f);
  // The flag's outline measured inside its ink. Stripes and canton are clipped to it, so they
  // follow the rounded corners and leave the rim uncovered.
  const auto inside = roundedRectPoints(x + kOw * 0.8f, y + kOw * 0.8f, w - kOw * 1.6f, h - kOw * 1.6f, 9 - kOw * 0.8f);
  const float band = h / 7.f;
  // Only the even bands are painted; the white base shows through as the odd ones.
  for (int i = 0; i < 7; i += 2)
    k.polygon(clipConvex({{x, y + band * static_cast<float>(i)}, {x + w, y + band * static_cast<float>(i)},
                          {x + w, y + band * static_cast<float>(i + 1)}, {x, y + band * static_cast<float>(i + 1)}},
                         inside),
              rgb(0xE8333C));
  // Four bands high, so its lower edge falls on a stripe boundary and the next stripe below is red
  // (i = 4).
  k.polygon(clipConvex({{x, y}, {x + 40, y}, {x + 40, y + band * 4}, {x, y + band * 4}}, inside), rgb(0x2A4AA8));
  // Odd rows shift right by 4, about half the 8.5 spacing, to stagger the stars.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      k.star(x + 9 + 8.5f * static_cast<float>(c) + (r % 2 ? 4 : 0), y + 8 + 8.5f * static_cast<float>(r), 2.6f, 1.1f, 5, kWhite);
}

void tilt(Glyph& g) {
  // Built around the origin so the rotation turns it about its own middle before it moves to (50,
  // 50). The screen below repeats the same two steps and must keep the same angle to stay aligned.
  auto phone = roundedRectPoints(-16, -30, 32, 60, 7);
  for (auto& p : phone) p = Vec2{50, 50} + eng::rotated(p, 20);
  g.polygon(phone);
  g.detail([](Sketch& k) {
    auto screen = roundedRectPoints(-10, -21, 20, 38, 3);
    for (auto& p : screen) p = Vec2{50, 50} + eng::rotated(p, 20);
    k.polygon(screen, rgb(0x8FD3FF));
  });
  g.arc(50, 50, 42, 9, 140, 195);
  g.arcHead(50, 50, 42, 195, 9);
  // The first arc turned by 180 degrees: 140 to 195 becomes -40 to 15.
  g.arc(50, 50, 42, 9, -40, 15);
  g.arcHead(50, 50, 42, 15, 9);
}

// A phone seen from the front with a finger pressing its left half, a ring where it presses.
void touch(Glyph& g) {
  g.roundRect(24, 8, 52, 84, 9);
  g.detail([](Sketch& k) {
    k.roundRect(30, 16, 40, 62, 3, rgb(0x8FD3FF));
    // Splits the 30 to 70 screen down the middle; the press at x = 39 falls in the left half.
    k.roundRect(49, 16, 2, 62, 1, kInk);
    k.circle(39, 47, 8, kWhite);
    k.arc(39, 47, 13, 3, 0, 360, kInk);
  });
}

void scenery(Glyph& g) {
  g.roundRect(8, 16, 84, 68, 9);
  g.detail([](Sketch& k) {
    k.roundRect(16, 24, 68, 52, 4, k.vertical(24, rgb(0x8FD3FF), 76, rgb(0xCFEFFF)));
    k.circle(66, 38, 7, rgb(0xFFD23F));
    k.polygon({{16, 76}, {16, 62}, {36, 42}, {54, 62}, {62, 54}, {84, 72}, {84, 76}}, rgb(0x54C94B));
    // Shares the peak (36, 42) with the hill, so the two must move together.
    k.polygon({{36, 42}, {30, 48}, {36, 46}, {42, 48}}, kWhite);
  });
}

void missions(Glyph& g) {
  g.roundRect(18, 14, 64, 78, 9);
  // Added after the board so its fill covers the board's top edge.
  g.roundRect(34, 6, 32, 18, 6, rgb(0xA9B2C3));
  g.detail([](Sketch& k) {
    for (float y : {42.f, 60.f, 78.f}) {
      // The rows at 42 and 60 get a green tick, the one at 78 a grey tick.
      k.polyline({{28, y - 1}, {32, y + 3}, {39, y - 5}}, 4, y < 70 ? rgb(0x2FB84F) : rgb(0xA9B2C3));
      k.line({46, y - 1}, {72, y - 1}, 4, kInk);
    }
  });
}

void glyphParts(Glyph& g, Icon icon) {
  switch (icon) {
    case Icon::Pause:
      g.roundRect(22, 16, 20, 68, 7);
      g.roundRect(58, 16, 20, 68, 7);
      break;
    case Icon::Play: g.polygon(roundCorners({{28, 12}, {86, 50}, {28, 88}}, 9)); break;
    case Icon::Restart:
      // Covers 250 degrees and leaves a gap of 110; the head sits at the 215 end.
      g.arc(50, 52, 30, 17, -35, 215);
      g.arcHead(50, 52, 30, 215, 16);
      break;
    case Icon::Home:
      g.polygon(roundCorners({{50, 10}, {92, 48}, {80, 48}, {80, 88}, {20, 88}, {20, 48}, {8, 48}}, 5));
      g.detail([](Sketch& s) { s.roundRect(42, 62, 16, 26, 5, kInk); });
      break;
    case Icon::Left: g.polygon(arrowPoints(8, -1, 14, 86, 13)); break;
    case Icon::Right: g.polygon(arrowPoints(92, 1, 14, 86, 13)); break;
    case Icon::Back:
      g.line({34, 32}, {60, 32}, 18);
      // With radius 23 around (60, 55) the ends fall at (60, 32) and (60, 78), exactly where the
      // two straight strokes stop.
      g.arc(60, 55, 23, 18, 270, 450);
      g.line({60, 78}, {34, 78}, 18);
      g.polygon(roundCorners({{6, 32}, {36, 8}, {36, 56}}, 5));
      break;
    case Icon::Close:
      g.line({20, 20}, {80, 80}, 22);
      g.line({80, 20}, {20, 80}, 22);
      break;
    case Icon::Music: note(g); break;
    case Icon::MusicOff:
      note(g);
      // Queued after the note so the red lies over the white. Its ink goes under every fill, so no
      // dark edge shows where it crosses them.
      g.line({14, 14}, {88, 88}, 14, rgb(0xF2473F));
      break;
    case Icon::Sound:
      speaker(g);
      g.arc(52, 50, 18, 11, -45, 45);
      g.arc(52, 50, 34, 11, -45, 45);
      break;
    case Icon::SoundOff:
      speaker(g);
      g.line({64, 36}, {90, 64}, 12, rgb(0xF2473F));
      g.line({90, 36}, {64, 64}, 12, rgb(0xF2473F));
      break;
    case Icon::Settings: gear(g); break;
    case Icon::Shop:
      g.arc(50, 38, 17, 11, 180, 360);
      g.polygon(roundCorners({{16, 36}, {84, 36}, {88, 90}, {12, 90}}, 8));
      g.detail([](Sketch& s) {
        // The coin takes 28 units from x = 36, which centres it on 50. Its outline of 10 shrinks
        // with it to 2.8.
        Sketch c = s.sub(36, 48, 0.28f);
        drawCoinFace(c, 10);
      });
      break;
    case Icon::Tilt: tilt(g); break;
    case Icon::Arrows:
      // Each arrow is 55.44 long, so the left one reaches 59.44 and the right one starts at 40.56;
      // the overlap fuses them into one double-headed arrow.
      g.polygon(arrowPoints(4, -1, 26, 74, 9));
      g.polygon(arrowPoints(96, 1, 26, 74, 9));
      break;
    case Icon::Social:
      g.line({28, 50}, {72, 24}, 9);
      g.line({28, 50}, {72, 76}, 9);
      g.circle(26, 50, 15);
      g.circle(74, 24, 15);
      g.circle(74, 76, 15);
      break;
    case Icon::Missions: missions(g); break;
    case Icon::Scenery: scenery(g); break;
    case Icon::Lock:
      g.arc(50, 44, 20, 12, 180, 360);
      // The legs carry the arc's ends at x = 30 and 70 down past y = 44, into the body, which is
      // added last and covers them.
      g.line({30, 44}, {30, 50}, 12);
      g.line({70, 44}, {70, 50}, 12);
      g.roundRect(18, 44, 64, 48, 10);
      g.detail([](Sketch& s) {
        s.circle(50, 62, 6.5f, kInk);
        s.roundRect(47, 62, 6, 16, 3, kInk);
      });
      break;
    case Icon::Check:
      g.line({16, 54}, {40, 78}, 20);
      g.line({40, 78}, {86, 24}, 20);
      break;
    case Icon::Touch: touch(g); break;
    case Icon::Minus: g.roundRect(16, 41, 68, 18, 8); break;
    case Icon::Plus:
      g.roundRect(16, 41, 68, 18, 8);
      g.roundRect(41, 16, 18, 68, 8);
      break;
    case Icon::Pencil:
      g.line({30, 70}, {74, 26}, 22);
      g.polygon(roundCorners({{14, 86}, {20, 62}, {38, 80}}, 3));
      g.detail([](Sketch& s) { s.polygon({{66, 20}, {80, 34}, {76, 38}, {62, 24}}, kInk); });
      break;
    case Icon::Calendar:
      g.roundRect(12, 20, 76, 68, 12);
      g.line({32, 10}, {32, 28}, 12);
      g.line({68, 10}, {68, 28}, 12);
      g.detail([](Sketch& s) {
        s.roundRect(12, 20, 76, 18, 6, rgb(0xE84A5F));
        // Cells start at x = 24, 44 and 64 and the last ends at 76, leaving 12 free on both sides
        // of the 12 to 88 page.
        for (int row = 0; row < 2; ++row)
          for (int col = 0; col < 3; ++col) s.roundRect(24 + col * 20.f, 48 + row * 18.f, 12, 11, 3, kInk);
      });
      break;
    case Icon::Globe:
      g.circle(50, 50, 40);
      g.detail([](Sketch& s) {
        s.arc(50, 50, 40, 5, 0, 360, kInk);
        s.arc(50, 50, 18, 5, 0, 360, kInk);
        s.roundRect(48, 10, 5, 80, 2, kInk);
        s.roundRect(10, 48, 80, 5, 2, kInk);
      });
      break;
    default: break;
  }
}

}  // namespace

void drawIcon(Sketch& k, Icon icon) {
  switch (icon) {
    case Icon::Coin: return drawCoinFace(k, kOw);
    case Icon::Ruby: return drawRuby(k, kOw);
    case Icon::Trophy: return trophy(k);
    case Icon::FlagBR: return flagBR(k);
    case Icon::FlagUS: return flagUS(k);
    // Filled and outlined in a single call, since one polygon has no seams for a Glyph to hide.
    case Icon::Star:
      k.polygonS(roundCorners(eng::starPoints(50, 52, 46, 21, 5), 4), k.lit(rgb(0xFFC21E), 4, 6, 92, 90, 0.3f, 0.2f), kOw);
      return;
    default: break;
  }
  Glyph g(k, kOw);
  glyphParts(g, icon);
  g.paint();
}

}  // namespace game::art
