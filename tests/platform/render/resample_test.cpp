/*
 * Check eng::resample on tiny pictures whose results can be worked out by hand, along with the
 * opaque test. Sources are filled with one colour and then edited pixel by pixel, and the results
 * are compared exactly where no rounding is allowed, or within one step a channel where an average
 * falls between two values.
 */
#include "platform/render/resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using eng::Edges;
using eng::Pixels;

// Packed as 0xAARRGGBB, with colour not multiplied by alpha.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

Pixels filled(int w, int h, std::uint32_t argb) {
  return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), argb)};
}

// Rows are stored one after another from the top left, without padding; x and y are not checked.
std::uint32_t at(const Pixels& p, int x, int y) { return p.argb[static_cast<std::size_t>(y) * p.width + x]; }

int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Compares all four channels, alpha included, each on its own.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 1) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
  return true;
}

TEST(Resample, OneColourStaysExactlyThatColourAtAnySize) {
  for (std::uint32_t colour : {kRed, 0x80336699u}) {
    // The half-transparent colour matters here: weighting by alpha and dividing it out again could
    // move a channel by one, and the comparison below allows no difference.
    const Pixels source = filled(16, 10, colour);
    for (auto [w, h] : {std::pair{3, 2}, {16, 10}, {17, 9}, {160, 100}, {1, 1}}) {
      const Pixels p = eng::resample(source, w, h, Edges::Clamp);
      ASSERT_EQ(p.width, w);
      ASSERT_EQ(p.height, h);
      ASSERT_EQ(p.argb.size(), static_cast<std::size_t>(w * h));
      for (std::uint32_t v : p.argb) ASSERT_EQ(v, colour) << w << "x" << h;
    }
  }
}

TEST(Resample, ShrinkingAveragesWhatEachNewPixelCovers) {
  // Black and white columns, two by two, shrunk to half: every pixel half of each.
  Pixels stripes = filled(8, 4, kBlack);
  for (int y = 0; y < 4; ++y)
    for (int x = 1; x < 8; x += 2) stripes.argb[static_cast<std::size_t>(y) * 8 + x] = kWhite;
  const Pixels half = eng::resample(stripes, 4, 2, Edges::Clamp);
  // Half of 255 is 127.5, which may round either way, hence near.
  for (std::uint32_t v : half.argb) EXPECT_TRUE(near(v, 0xFF808080u)) << std::hex << v;

  // Four columns into one pixel: a red one among three blue counts a quarter.
  Pixels row = filled(4, 1, kBlue);
  row.argb[0] = kRed;
  const std::uint32_t one = eng::resample(row, 1, 1, Edges::Clamp).argb[0];
  // Red is 255 / 4 = 63.75, about 0x40, and blue 255 * 3 / 4 = 191.25, about 0xBF.
  EXPECT_TRUE(near(one, 0xFF4000BFu)) << std::hex << one;
}

TEST(Resample, TransparentPixelsLeaveNoDarkFringe) {
  // A red pixel beside a transparent black one: what is left of the edge is fainter, not darker.
  Pixels p = filled(2, 1, 0x00000000u);
  p.argb[0] = kRed;
  const Pixels grown = eng::resample(p, 8, 1, Edges::Clamp);
  for (std::uint32_t v : grown.argb) {
    // A pixel with no alpha has no visible colour, so its other channels are left unchecked.
    if ((v >> 24) == 0) continue;
    // Colours count by their alpha. A plain average of red and transparent black would give a red
    // of about 128 halfway, the dark fringe; weighted, red stays 255 and only alpha falls.
    EXPECT_EQ(channel(v, 16), 255) << std::hex << v;
    EXPECT_EQ(channel(v, 8), 0) << std::hex << v;
  }
  EXPECT_EQ(at(grown, 0, 0), kRed);
  EXPECT_EQ(at(grown, 7, 0) >> 24, 0u);
}

TEST(Resample, MirroringFlipsLeftToRight) {
  Pixels split = filled(4, 2, kRed);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) split.argb[static_cast<std::size_t>(y) * 4 + x] = kBlue;
  // The same width, a larger and a smaller one, so the flip is checked with and without scaling.
  for (int w : {4, 12, 2}) {
    const Pixels p = eng::resample(split, w, 2, Edges::Clamp, true);
    EXPECT_EQ(at(p, 0, 0), kBlue) << w;
    EXPECT_EQ(at(p, w - 1, 1), kRed) << w;
  }
}

TEST(Resample, WrappedEdgesBlendWithTheOppositeSide) {
  // Red then blue, grown to four: clamped ends keep their colour; repeating, each end
  // leans towards the other side, as the next repeat begins there.
  Pixels p = filled(2, 1, kRed);
  p.argb[1] = kBlue;
  const Pixels clamped = eng::resample(p, 4, 1, Edges::Clamp);
  const Pixels wrapped = eng::resample(p, 4, 1, Edges::Wrap);
  EXPECT_EQ(at(clamped, 0, 0), kRed);
  EXPECT_EQ(at(clamped, 3, 0), kBlue);
  // The first new pixel's centre lies a quarter of a source pixel before the centre of the red
  // one, so it takes three quarters red, 191 or 0xBF, and a quarter of the blue that wraps round,
  // 64 or 0x40.
  EXPECT_TRUE(near(at(wrapped, 0, 0), 0xFFBF0040u)) << std::hex << at(wrapped, 0, 0);
  EXPECT_TRUE(near(at(wrapped, 3, 0), 0xFF4000BFu)) << std::hex << at(wrapped, 3, 0);
}

TEST(Resample, NothingToResampleGivesNothing) {
  EXPECT_TRUE(eng::resample(filled(4, 4, kRed), 0, 5, Edges::Clamp).argb.empty());
  EXPECT_TRUE(eng::resample(Pixels{}, 5, 5, Edges::Clamp).argb.empty());
}

TEST(Resample, OpaqueMeansEveryPixelFullyCovered) {
  Pixels p = filled(3, 3, kRed);
  EXPECT_TRUE(eng::opaque(p));
  // One pixel with alpha 254 instead of 255 is enough to make the picture not opaque.
  p.argb[4] = 0xFEFF0000u;
  EXPECT_FALSE(eng::opaque(p));
  // An empty picture is not opaque, although it has no pixel that fails.
  EXPECT_FALSE(eng::opaque(Pixels{}));
}

}  // namespace
