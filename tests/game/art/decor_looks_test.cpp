#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/art/decor_looks.h"
#include "platform/render/painter.h"
#include "platform/sdl/painter_png.h"

namespace {

using game::art::Decor;

eng::Painter paint(const eng::LookPtr& look) {
  const eng::Vec2 size = look->pixelSize();
  eng::Painter p(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
  look->paint(p, "");
  return p;
}

bool solid(const eng::Painter& p, int x, int y) { return (p.pixel(x, y) >> 24) > 128; }

// How far apart two looks are, both scaled to one grid: the mean difference of their
// premultiplied colours, 0 to 255. A new silhouette and a new colour both count.
double lookDifference(const eng::Painter& a, const eng::Painter& b) {
  constexpr int kGrid = 64;
  double sum = 0;
  for (int gy = 0; gy < kGrid; ++gy)
    for (int gx = 0; gx < kGrid; ++gx) {
      const eng::Color ca = a.colorAt(gx * a.width() / kGrid, gy * a.height() / kGrid);
      const eng::Color cb = b.colorAt(gx * b.width() / kGrid, gy * b.height() / kGrid);
      auto pm = [](eng::Color c, unsigned char v) { return v * c.a / 255.0; };
      sum += (std::abs(pm(ca, ca.r) - pm(cb, cb.r)) + std::abs(pm(ca, ca.g) - pm(cb, cb.g)) +
              std::abs(pm(ca, ca.b) - pm(cb, cb.b)) + std::abs(ca.a - cb.a)) /
             4;
    }
  return sum / (kGrid * kGrid);
}

double coverage(const eng::Painter& p) {
  long n = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) n += solid(p, x, y);
  return static_cast<double>(n) / (static_cast<double>(p.width()) * p.height());
}

// Where each theme's decor starts in the list, and where the next theme's does.
constexpr int kThemeStart[] = {0, static_cast<int>(Decor::Cipo01), static_cast<int>(Decor::Planetas00),
                               static_cast<int>(Decor::Peixe01), static_cast<int>(Decor::Doce0),
                               game::art::kDecorCount};

TEST(DecorLooks, EachFillsItsBoxWithoutSpillingAndHasAShapeOfItsOwn) {
  std::vector<eng::Painter> all;
  for (int d = 0; d < game::art::kDecorCount; ++d) {
    all.push_back(paint(game::art::decor(static_cast<Decor>(d))));
    const eng::Painter& p = all.back();
    EXPECT_GT(coverage(p), 0.15) << "decor " << d << " is mostly empty";
    // Nothing is cut by the box: the outermost rows and columns are nearly bare.
    long edge = 0, border = 0;
    for (int x = 0; x < p.width(); ++x) edge += solid(p, x, 0) + solid(p, x, p.height() - 1), border += 2;
    for (int y = 0; y < p.height(); ++y) edge += solid(p, 0, y) + solid(p, p.width() - 1, y), border += 2;
    // The forest's boughs and trunks run off the edge of their box on purpose.
    if (d < kThemeStart[1] || d >= kThemeStart[2]) {
      EXPECT_LT(static_cast<double>(edge) / border, 0.08) << "decor " << d;
    }
  }
  for (int t = 0; t < 5; ++t)
    for (int a = kThemeStart[t]; a < kThemeStart[t + 1]; ++a)
      for (int b = a + 1; b < kThemeStart[t + 1]; ++b)
        EXPECT_GT(lookDifference(all[static_cast<std::size_t>(a)], all[static_cast<std::size_t>(b)]), 12)
            << "decor " << a << " and " << b;
}

// A backdrop scrolls without end, so its last row must run on into its first.
TEST(DecorLooks, EveryBackdropRepeatsWithoutASeam) {
  for (int theme = 0; theme < game::art::kSceneryThemes; ++theme) {
    const eng::Painter p = paint(game::art::themeBackdrop(theme));
    auto rowDistance = [&](int y0, int y1) {
      double sum = 0;
      for (int x = 0; x < p.width(); ++x) {
        const eng::Color a = p.colorAt(x, y0), b = p.colorAt(x, y1);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
      return sum / (3.0 * p.width());
    };
    double typical = 0;
    for (int y = 1; y < p.height(); ++y) typical = std::max(typical, rowDistance(y - 1, y));
    EXPECT_LE(rowDistance(p.height() - 1, 0), typical) << "theme " << theme;
    EXPECT_LT(rowDistance(p.height() - 1, 0), 6) << "theme " << theme;
  }
}

// ALTURA_DECOR_SHEET=file.png writes every decor look and backdrop on one sheet.
TEST(DecorLooks, ContactSheet) {
  const char* path = std::getenv("ALTURA_DECOR_SHEET");
  if (!path) GTEST_SKIP() << "set ALTURA_DECOR_SHEET=file.png to write the sheet";
  constexpr int kW = 1900, kRowH = 760;
  eng::Painter sheet(kW, kRowH * 6);
  sheet.clear({70, 70, 90, 255});
  for (int t = 0; t < 5; ++t) {
    int x = 10, y = t * kRowH + 10, rowH = 0;
    const eng::Painter back = paint(game::art::themeBackdrop(t));
    sheet.draw(back, kW - back.width() / 1 - 10, t * kRowH, 1);
    for (int d = kThemeStart[t]; d < kThemeStart[t + 1]; ++d) {
      const eng::Painter p = paint(game::art::decor(static_cast<Decor>(d)));
      if (x + p.width() > kW - 540) x = 10, y += rowH + 10, rowH = 0;
      sheet.draw(p, x, y);
      x += p.width() + 10;
      rowH = std::max(rowH, p.height());
    }
  }
  ASSERT_TRUE(eng::savePng(sheet, path));
}

}  // namespace
