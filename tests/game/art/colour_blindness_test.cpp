// Colour is never the only cue: each platform kind and each pickup is told from the
// others by its shape or pattern as well as by its colour. Each look is painted, shrunk to
// a coarse grid of cells (about what the eye takes in at a glance), and compared cell by
// cell with every other of its family: in grey alone (shape and pattern, no hue at all),
// and through deuteranopia, protanopia and tritanopia (Machado et al., full severity);
// somewhere, a tenth of the picture at least, they must differ plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/art/looks.h"
#include "platform/render/painter.h"
#include "support/colour_vision.h"

namespace {

using testsupport::Rgb;

struct Kind {
  std::string name;
  eng::LookPtr look;
};

constexpr int kCellsX = 24, kCellsY = 8;

// The look's colours over a mid grey, averaged per cell.
std::vector<Rgb> cells(const eng::Look& look, int cellsX, int cellsY) {
  const eng::Vec2 size = look.pixelSize();
  eng::Painter p(static_cast<int>(size.x), static_cast<int>(size.y));
  look.paint(p, "");
  std::vector<Rgb> out(static_cast<std::size_t>(cellsX * cellsY), Rgb{0, 0, 0});
  std::vector<int> count(out.size(), 0);
  const Rgb grey{0.5f, 0.5f, 0.5f};
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const std::size_t i = static_cast<std::size_t>((y * cellsY / p.height()) * cellsX + x * cellsX / p.width());
      const Rgb c = testsupport::over(p.colorAt(x, y), grey);
      out[i].r += c.r, out[i].g += c.g, out[i].b += c.b;
      ++count[i];
    }
  for (std::size_t i = 0; i < out.size(); ++i)
    if (count[i]) out[i] = {out[i].r / count[i], out[i].g / count[i], out[i].b / count[i]};
  return out;
}

Rgb greyOf(Rgb c) {
  const float l = std::pow(testsupport::luminance(c), 1 / 2.2f);
  return {l, l, l};
}

// How clearly two looks differ somewhere, seen through `see`: the colour difference of
// their cells, at the 90th percentile (a tenth of the picture, where the icon or the
// pattern sits, is enough to tell them apart; identical looks give 0).
template <class See>
float apart(const std::vector<Rgb>& a, const std::vector<Rgb>& b, See see) {
  std::vector<float> d;
  for (std::size_t i = 0; i < a.size(); ++i) d.push_back(testsupport::deltaE(see(a[i]), see(b[i])));
  std::sort(d.begin(), d.end());
  return d[d.size() * 9 / 10];
}

void checkFamily(const char* family, const std::vector<Kind>& kinds, int cellsX, int cellsY) {
  // 15 is plainly different at a glance (2.3 is just noticeable).
  constexpr float kApart = 15;
  std::vector<std::vector<Rgb>> painted;
  for (const Kind& k : kinds) painted.push_back(cells(*k.look, cellsX, cellsY));
  std::ostringstream report;
  float closest = 1e9f;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    for (std::size_t j = i + 1; j < kinds.size(); ++j) {
      const float grey = apart(painted[i], painted[j], greyOf);
      closest = std::min(closest, grey);
      EXPECT_GE(grey, kApart) << family << ": " << kinds[i].name << " and " << kinds[j].name
                              << " are told apart by colour alone";
      for (testsupport::Deficiency d : testsupport::kDeficiencies) {
        const float seen = apart(painted[i], painted[j], [d](Rgb c) { return testsupport::simulate(c, d); });
        closest = std::min(closest, seen);
        EXPECT_GE(seen, kApart) << family << ": " << kinds[i].name << " and " << kinds[j].name << " look alike with "
                                << testsupport::nameOf(d);
      }
    }
  if (std::getenv("ALTURA_CONTRAST_REPORT")) std::cout << family << ": closest pair " << closest << "\n";
}

TEST(ColourBlindness, PlatformKindsStayApartWithoutHueAndWithEachDeficiency) {
  using game::art::PlatformKind;
  checkFamily("platforms",
              {{"plain", game::art::platform(PlatformKind::Yellow)},
               {"moving", game::art::platform(PlatformKind::Moving)},
               {"strong", game::art::platform(PlatformKind::Green)},
               {"thin", game::art::platform(PlatformKind::DarkBlue)},
               {"exploding", game::art::platform(PlatformKind::Exploding)}},
              kCellsX, kCellsY);
}

TEST(ColourBlindness, PickupsStayApartWithoutHueAndWithEachDeficiency) {
  using game::art::PickupKind;
  checkFamily("pickups",
              {{"booster", game::art::pickup(PickupKind::Booster)},
               {"shield", game::art::pickup(PickupKind::Shield)},
               {"gun", game::art::pickup(PickupKind::Gun)},
               {"coin", game::art::coin()}},
              12, 12);
}

}  // namespace
