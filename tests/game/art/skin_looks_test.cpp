#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/art/looks.h"
#include "game/shops/skin_numbers.h"
#include "platform/render/painter.h"
#include "platform/sdl/painter_png.h"

namespace {

using game::skin_numbers::kCharacters;

const char* const kFrames[] = {"", "Subindo", "Morreu"};

eng::Painter paint(int character, const char* frame) {
  const eng::LookPtr look = game::art::character(character);
  const eng::Vec2 size = look->pixelSize();
  eng::Painter p(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
  look->paint(p, frame);
  return p;
}

// The share of pixels where exactly one of the two drawings is there: how far apart
// two silhouettes are, colour aside.
double outlineDifference(const eng::Painter& a, const eng::Painter& b) {
  long differ = 0, covered = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const bool inA = (a.pixel(x, y) >> 24) > 128, inB = (b.pixel(x, y) >> 24) > 128;
      differ += inA != inB;
      covered += inA || inB;
    }
  return covered ? static_cast<double>(differ) / static_cast<double>(covered) : 0;
}

// Every character a play button can choose is a character of its own: its outline,
// not only its colours, tells it from every other one in the same pose.
TEST(SkinLooks, EveryCharacterHasASilhouetteOfItsOwn) {
  for (const char* frame : kFrames) {
    std::vector<eng::Painter> all;
    for (int c = 0; c < kCharacters; ++c) all.push_back(paint(c, frame));
    for (int a = 0; a < kCharacters; ++a)
      for (int b = a + 1; b < kCharacters; ++b)
        EXPECT_GT(outlineDifference(all[static_cast<std::size_t>(a)], all[static_cast<std::size_t>(b)]), 0.04)
            << "characters " << a << " and " << b << " in frame '" << frame << "'";
  }
}

TEST(SkinLooks, JumpFallAndDeathAreThreeDifferentPoses) {
  for (int c = 0; c < kCharacters; ++c) {
    const eng::Painter fall = paint(c, ""), jump = paint(c, "Subindo"), dead = paint(c, "Morreu");
    EXPECT_GT(outlineDifference(fall, jump), 0.04) << c;
    EXPECT_GT(outlineDifference(fall, dead), 0.04) << c;
    EXPECT_GT(outlineDifference(jump, dead), 0.04) << c;
  }
}

// ALTURA_CONTACT_SHEET=file.png writes every character in its three poses on one sheet,
// for looking at them side by side.
TEST(SkinLooks, ContactSheet) {
  const char* path = std::getenv("ALTURA_CONTACT_SHEET");
  if (!path) GTEST_SKIP() << "set ALTURA_CONTACT_SHEET=file.png to write the sheet";
  const eng::Painter probe = paint(0, "");
  const int w = probe.width(), h = probe.height(), columns = 4, pad = 12;
  const int cellW = 3 * w + 2 * pad, cellH = h + pad;
  eng::Painter sheet(columns * cellW, (kCharacters + columns - 1) / columns * cellH);
  sheet.clear({226, 240, 250, 255});
  for (int c = 0; c < kCharacters; ++c)
    for (int f = 0; f < 3; ++f)
      sheet.draw(paint(c, kFrames[f]), (c % columns) * cellW + f * w, (c / columns) * cellH);
  ASSERT_TRUE(eng::savePng(sheet, path));
}

}  // namespace
