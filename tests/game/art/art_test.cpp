/*
 * Paints the game's looks into plain pixel buffers and checks the pixels, so the art is tested
 * without a window. A table of named looks, with the animation flags that should change them,
 * feeds the tests of coverage, flags and band-by-band painting; the other tests request the looks
 * they need directly. The usual path is frame() picking a frame name from flags, paint() filling a
 * Painter sized from pixelSize(), then pixels() or colorAt() reading the result. Small helpers
 * reduce those pixels to a number or a verdict, which a test holds against a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/art/looks.h"
#include "platform/render/animation_flags.h"
#include "platform/render/painter.h"

namespace {

using namespace game::art;

struct Case {
  std::string name;
  eng::LookPtr look;
  // Empty means the look is tested at rest alone: the flag test skips it and the band test paints
  // its "" frame.
  std::vector<std::string> flags;  // the flags this look is meant to answer to
};

// A look missing from this table escapes the coverage, flag and band tests, so a new kind, colour
// or family has to be added here by hand. Skins, themes and enemy levels follow their count
// constants by themselves.
std::vector<Case> everyLook() {
  std::vector<Case> all;
  for (int s = 0; s < kSkinCount; ++s) all.push_back({"character " + std::to_string(s), character(s), {"Subindo", "Morreu"}});
  for (auto k : {PlatformKind::Yellow, PlatformKind::Blue, PlatformKind::Green, PlatformKind::DarkBlue,
                 PlatformKind::Red, PlatformKind::Moving})
    all.push_back({"platform " + std::to_string(static_cast<int>(k)), platform(k), {}});
  all.push_back({"exploding platform", platform(PlatformKind::Exploding), {"Explosao"}});
  for (auto k : {PickupKind::Booster, PickupKind::Shield, PickupKind::Gun})
    all.push_back({"pickup " + std::to_string(static_cast<int>(k)), pickup(k), {}});
  all.push_back({"carried booster", carriedBooster(), {}});
  all.push_back({"shield bubble", shieldBubble(), {"acnd"}});
  all.push_back({"gun", gun(), {}});
  all.push_back({"bullet", bullet(), {}});
  for (auto f : {EnemyFamily::Meleca, EnemyFamily::Conjuntivite, EnemyFamily::RosaPink})
    for (int level = 1; level <= kEnemyLevels; ++level)
      all.push_back({"enemy " + std::to_string(static_cast<int>(f)) + "/" + std::to_string(level), enemy(f, level), {"Morreu"}});
  all.push_back({"coin", coin(), {}});
  for (int t = 0; t < kThemeCount; ++t) all.push_back({"backdrop " + std::to_string(t), backdrop(t), {}});
  all.push_back({"panel", panel(720, 560), {}});
  all.push_back({"title banner", titleBanner(600, 150), {}});
  for (auto c : {ButtonColor::Green, ButtonColor::Blue, ButtonColor::Orange, ButtonColor::Red, ButtonColor::Grey})
    all.push_back({"button " + std::to_string(static_cast<int>(c)), button(420, 140, c), {"Pressed"}});
  // Casting every number from 0 to Icon::Check relies on the icons being numbered without gaps and
  // on Check being the last; an icon placed after it would not be reached.
  for (int i = 0; i <= static_cast<int>(Icon::Check); ++i) {
    all.push_back({"icon button " + std::to_string(i), iconButton(static_cast<Icon>(i), 140), {"Pressed"}});
    all.push_back({"icon " + std::to_string(i), icon(static_cast<Icon>(i), 96), {}});
  }
  all.push_back({"logo", logo(), {}});
  return all;
}

// The painter is measured in whole pixels, so a fractional look size is rounded to the nearest one
// rather than cut down.
eng::Painter paintAt(const eng::Look& look, const std::string& frame) {
  const eng::Vec2 size = look.pixelSize();
  eng::Painter p(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
  look.paint(p, frame);
  return p;
}

// Drawn: a fair share of the texture is covered, and by more than a flat fill.
::testing::AssertionResult drawn(const eng::Painter& p) {
  std::size_t covered = 0;
  std::set<std::uint32_t> colours;
  for (std::uint32_t px : p.pixels()) {
    // The top byte of a pixel is its alpha; 16 or less is too faint to count as covered.
    if ((px >> 24) > 16) ++covered;
    // The set stops growing at 64 entries, which keeps a richly shaded picture cheap while staying
    // well above the 16 needed below. Whole pixel values go in, so two strengths of one colour
    // count as two.
    if (colours.size() < 64) colours.insert(px);
  }
  // Coverage must reach a twentieth of the texture: of 19,600 pixels, 980 pass and 979 fail.
  // Multiplying instead of dividing keeps the test exact in integers.
  if (covered * 20 < p.pixels().size()) return ::testing::AssertionFailure() << "covers " << covered << " pixels";
  if (colours.size() < 16) return ::testing::AssertionFailure() << "only " << colours.size() << " colours";
  return ::testing::AssertionSuccess();
}

TEST(ArtLooks, EveryLookPaintsAPictureInEveryFrameItPicks) {
  for (const Case& c : everyLook()) {
    SCOPED_TRACE(c.name);
    // A null look has to stop the test here, because the next line dereferences it.
    ASSERT_TRUE(c.look);
    const eng::Vec2 size = c.look->pixelSize();
    EXPECT_GE(size.x, 16);
    EXPECT_GE(size.y, 16);
    // Without any flags object a look must fall back to the frame named "", the name other tests
    // pass to paint() for the resting picture.
    EXPECT_EQ(c.look->frame(nullptr), "");
    eng::AnimationFlags none;
    EXPECT_TRUE(drawn(paintAt(*c.look, c.look->frame(&none))));
    for (const std::string& flag : c.flags) {
      SCOPED_TRACE(flag);
      // Fresh flags for each pass, so one flag is tried at a time and none stays set from the pass
      // before.
      eng::AnimationFlags on;
      on.set(flag, true);
      EXPECT_TRUE(drawn(paintAt(*c.look, c.look->frame(&on))));
    }
  }
}

TEST(ArtLooks, EachFlagALookAnswersToChangesItsPicture) {
  for (const Case& c : everyLook()) {
    if (c.flags.empty()) continue;
    SCOPED_TRACE(c.name);
    eng::AnimationFlags none;
    // Kept as a copy, since the painter it comes from is a temporary that is gone after this
    // statement.
    const auto resting = paintAt(*c.look, c.look->frame(&none)).pixels();
    for (const std::string& flag : c.flags) {
      SCOPED_TRACE(flag);
      eng::AnimationFlags on;
      on.set(flag, true);
      EXPECT_NE(paintAt(*c.look, c.look->frame(&on)).pixels(), resting);
    }
  }
}

// Frame names are compared, not pixels: with both flags set the choice must be the same as with
// "Morreu" alone.
TEST(ArtLooks, TheDazedHeroWinsOverTheRisingOne) {
  eng::AnimationFlags both;
  both.set("Subindo", true);
  both.set("Morreu", true);
  eng::AnimationFlags dazed;
  dazed.set("Morreu", true);
  EXPECT_EQ(character(0)->frame(&both), character(0)->frame(&dazed));
}

// Looks are compared by pointer, so equal requests must return the very same object, not merely
// one that paints alike. The unequal pairs check that kind, family, size and colour each take part
// in telling requests apart.
TEST(ArtLooks, TheSameRequestGetsTheSameLook) {
  EXPECT_EQ(character(4), character(4));
  // Skin numbers wrap: one full turn past skin 4 is skin 4 again.
  EXPECT_EQ(character(4), character(4 + kSkinCount));
  EXPECT_NE(character(4), character(5));
  EXPECT_EQ(platform(PlatformKind::Red), platform(PlatformKind::Red));
  EXPECT_NE(platform(PlatformKind::Red), platform(PlatformKind::Blue));
  EXPECT_EQ(pickup(PickupKind::Gun), pickup(PickupKind::Gun));
  EXPECT_EQ(enemy(EnemyFamily::RosaPink, 2), enemy(EnemyFamily::RosaPink, 2));
  // Enemy levels do not wrap like skins; a level of 9 must give the look of the highest level.
  EXPECT_EQ(enemy(EnemyFamily::RosaPink, 9), enemy(EnemyFamily::RosaPink, kEnemyLevels));
  EXPECT_NE(enemy(EnemyFamily::RosaPink, 2), enemy(EnemyFamily::Meleca, 2));
  EXPECT_EQ(coin(), coin());
  EXPECT_EQ(shieldBubble(), shieldBubble());
  EXPECT_EQ(backdrop(1), backdrop(1));
  EXPECT_EQ(panel(600, 400), panel(600, 400));
  EXPECT_NE(panel(600, 400), panel(600, 500));
  EXPECT_EQ(button(400, 140, ButtonColor::Red), button(400, 140, ButtonColor::Red));
  EXPECT_NE(button(400, 140, ButtonColor::Red), button(400, 140, ButtonColor::Blue));
  EXPECT_EQ(iconButton(Icon::Home, 140), iconButton(Icon::Home, 140));
  EXPECT_EQ(icon(Icon::Ruby, 80), icon(Icon::Ruby, 80));
  EXPECT_EQ(titleBanner(600, 150), titleBanner(600, 150));
  EXPECT_EQ(logo(), logo());
}

TEST(ArtLooks, EverySkinLooksDifferent) {
  std::vector<std::vector<std::uint32_t>> seen;
  for (int s = 0; s < kSkinCount; ++s) {
    auto pixels = paintAt(*character(s), "").pixels();
    for (std::size_t other = 0; other < seen.size(); ++other)
      EXPECT_NE(pixels, seen[other]) << "skins " << other << " and " << s;
    // Added after the comparisons, or a skin would be compared with itself and fail. Each pair is
    // thus compared once, and the pixels can be moved because nothing below reads them.
    seen.push_back(std::move(pixels));
  }
}

TEST(ArtLooks, InterfaceLooksAreTheSizeAskedFor) {
  EXPECT_EQ(panel(700, 900)->pixelSize(), (eng::Vec2{700, 900}));
  EXPECT_EQ(button(480, 150, ButtonColor::Green)->pixelSize(), (eng::Vec2{480, 150}));
  EXPECT_EQ(iconButton(Icon::Pause, 130)->pixelSize(), (eng::Vec2{130, 130}));
  EXPECT_EQ(titleBanner(640, 160)->pixelSize(), (eng::Vec2{640, 160}));
}

TEST(ArtLooks, BiggerEnemyLevelsGetMorePixels) {
  for (auto f : {EnemyFamily::Meleca, EnemyFamily::Conjuntivite, EnemyFamily::RosaPink})
    EXPECT_GT(enemy(f, 3)->pixelSize().x, enemy(f, 1)->pixelSize().x);
}

// Mean colour change between two rows of a picture.
float rowChange(const eng::Painter& p, int a, int b) {
  float sum = 0;
  for (int x = 0; x < p.width(); ++x) {
    const eng::Color u = p.colorAt(x, a), v = p.colorAt(x, b);
    // The differences of the three channels are added up, so the mean runs from 0 to 765: rows
    // that differ by 3 in red and 1 in blue all along give 4. Alpha is left out.
    sum += static_cast<float>(std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b));
  }
  return sum / static_cast<float>(p.width());
}

// Repeated, the last row of a tile sits on its first: that step may be no harsher than any
// step between two rows inside the tile, or the join would show as a line while scrolling.
TEST(ArtLooks, BackdropsRepeatWithoutASeam) {
  for (int t = 0; t < kThemeCount; ++t) {
    SCOPED_TRACE(t);
    const auto p = paintAt(*backdrop(t), "");
    float inside = 0;
    for (int y = 0; y + 1 < p.height(); ++y) inside = std::max(inside, rowChange(p, y, y + 1));
    // The limit comes from the backdrop itself: if its harshest inner step is 6, a join of 6
    // passes and one of 7 fails.
    EXPECT_LE(rowChange(p, p.height() - 1, 0), inside);
    // ASSERT ends the test at the first see-through pixel instead of reporting one failure per
    // column.
    for (int x = 0; x < p.width(); ++x) ASSERT_EQ(p.colorAt(x, 0).a, 255) << "the sky must be opaque";
  }
}

}  // namespace

namespace {

// The largest alpha on the outermost ring of pixels: anything above zero there is a
// shadow or a shape cut off by the texture, which shows as a faint square on the sky.
int borderAlpha(const eng::Painter& p) {
  int most = 0;
  // The unary plus turns each alpha into an int, because the list given to std::max must hold a
  // single type and most is an int.
  for (int x = 0; x < p.width(); ++x) most = std::max({most, +p.colorAt(x, 0).a, +p.colorAt(x, p.height() - 1).a});
  for (int y = 0; y < p.height(); ++y) most = std::max({most, +p.colorAt(0, y).a, +p.colorAt(p.width() - 1, y).a});
  return most;
}

TEST(ArtLooks, FloatingInterfaceLooksFadeOutInsideTheirTexture) {
  std::vector<Case> floating;
  for (auto c : {ButtonColor::Green, ButtonColor::Blue, ButtonColor::Orange, ButtonColor::Red, ButtonColor::Grey}) {
    const std::string tone = std::to_string(static_cast<int>(c));
    // Sizes go down to 32 by 32, where a shadow or rim has the least room to fade before the edge.
    for (auto [w, h] : {std::pair{420, 140}, std::pair{740, 220}, std::pair{120, 60}, std::pair{32, 32}})
      floating.push_back({"button " + tone + " " + std::to_string(w) + "x" + std::to_string(h), button(w, h, c), {"Pressed"}});
    for (int size : {32, 96, 140, 170, 260})
      floating.push_back({"icon button " + tone + " " + std::to_string(size), iconButton(Icon::Settings, size, c), {"Pressed"}});
  }
  for (int i = 0; i <= static_cast<int>(Icon::Check); ++i)
    floating.push_back({"icon button " + std::to_string(i), iconButton(static_cast<Icon>(i), 140), {"Pressed"}});
  for (auto [w, h] : {std::pair{900, 640}, std::pair{920, 1400}, std::pair{256, 256}, std::pair{32, 32}})
    floating.push_back({"panel " + std::to_string(w) + "x" + std::to_string(h), panel(w, h), {}});
  for (auto [w, h] : {std::pair{820, 180}, std::pair{600, 150}, std::pair{400, 100}})
    floating.push_back({"title banner " + std::to_string(w) + "x" + std::to_string(h), titleBanner(w, h), {}});
  floating.push_back({"logo", logo(), {}});
  for (const Case& c : floating) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(borderAlpha(paintAt(*c.look, "")), 0);
    // The strings in flags serve directly as frame names here, without going through frame().
    for (const std::string& frame : c.flags) EXPECT_EQ(borderAlpha(paintAt(*c.look, frame)), 0) << frame;
  }
}

}  // namespace

namespace {

// Worst difference between two pictures, on premultiplied colour (a see-through pixel's
// colour does not show), and how many pixels differ at all.
struct Difference {
  int worst = 0;
  std::size_t pixels = 0;
};
Difference compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Difference d;
  // Stopping at the shorter picture keeps the indexing in range but ignores any extra tail, so the
  // caller checks that the sizes match first.
  for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    if (a[k] == b[k]) continue;
    // Counted on the raw values, so two fully transparent pixels with different hidden colours
    // raise this count while leaving worst at 0.
    ++d.pixels;
    const int aa = static_cast<int>(a[k] >> 24), ba = static_cast<int>(b[k] >> 24);
    d.worst = std::max(d.worst, std::abs(aa - ba));
    for (int shift = 0; shift < 24; shift += 8) {
      // Channels are scaled by their own alpha before comparing: at alpha 128, 200 becomes 100 and
      // 202 becomes 101, a difference of 1. The shift binds tighter than the mask, so each channel
      // is moved down first and then cut to 8 bits.
      const int ca = static_cast<int>(a[k] >> shift & 255) * aa / 255, cb = static_cast<int>(b[k] >> shift & 255) * ba / 255;
      d.worst = std::max(d.worst, std::abs(ca - cb));
    }
  }
  return d;
}

// A large look may be painted a band of rows at a time, between frames: stacked, the
// bands are the picture painted whole, blurs and layers included.
TEST(ArtLooks, EveryLookPaintedInBandsIsThePicturePaintedWhole) {
  for (const Case& c : everyLook()) {
    for (auto [scale, rows] : {std::pair{1.f, 37}, std::pair{0.72f, 64}}) {
      SCOPED_TRACE(c.name + " at " + std::to_string(scale));
      const eng::Vec2 size = c.look->pixelSize();
      eng::Painter p(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), scale);
      c.look->paint(p, c.flags.empty() ? "" : c.flags.front());
      std::vector<std::uint32_t> bands;
      // The last request may run past the bottom: with 140 pixel rows in bands of 37, it asks for
      // rows 111 to 148 and must get back just the 29 that exist.
      for (int y = 0; y < p.pixelHeight(); y += rows) {
        const std::vector<std::uint32_t> band = p.paintRows(y, y + rows);
        ASSERT_EQ(band.size(), static_cast<std::size_t>(p.pixelWidth()) *
                                   static_cast<std::size_t>(std::min(rows, p.pixelHeight() - y)));
        bands.insert(bands.end(), band.begin(), band.end());
      }
      ASSERT_EQ(bands.size(), p.pixels().size());
      const Difference d = compare(bands, p.pixels());
      EXPECT_LE(d.worst, 1);
      // At most one pixel in a thousand may differ, even by one level: 19 of 19,600 pass and 20
      // fail, and a picture of under 1,000 pixels must match exactly.
      EXPECT_LE(d.pixels * 1000, p.pixels().size()) << d.pixels << " pixels differ";
    }
  }
}

}  // namespace
