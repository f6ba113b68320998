// Contrast, measured on the rendered frames: every caption on every screen in both
// languages against what is drawn under its letters (4.5:1 or better).
//
// Letters: the frame is drawn three more times, with the letters left out (their rims
// stay), in plain white and in plain black. White minus black is each pixel's coverage by
// letters, whatever their colour; where a pixel is mostly letter, the caption's colour is
// compared with the letters-left-out frame there. A caption's ratio is the 5th percentile
// of its letter pixels, so a few anti-aliased pixels do not decide, but a word that sinks
// into its background anywhere does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/art/decor_looks.h"
#include "game/art/looks.h"
#include "game/run/tags.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scenery_setup.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"
#include "support/colour_vision.h"
#include "support/screen_tour.h"
#include "support/test_engine.h"

namespace {

using testsupport::Rgb;

constexpr int kW = 540, kH = 960;
constexpr float kTextMinimum = 4.5f, kThingMinimum = 3.0f;

struct Frame {
  std::vector<eng::Color> px;
  eng::Color at(int x, int y) const { return px[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)]; }
};

Frame grab(eng::Engine& e) {
  e.renderer().invalidate();
  e.renderer().renderFrame(1);
  return {e.renderer().pixels()};
}

float coverage(eng::Color white, eng::Color black) {
  return (static_cast<float>(white.r - black.r) + static_cast<float>(white.g - black.g) +
          static_cast<float>(white.b - black.b)) / (3 * 255.0f);
}

float percentile(std::vector<float> v, float p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<float>(v.size())))];
}

struct Measured {
  float ratio;
  std::string what;
};

std::string worstTen(std::vector<Measured> all, float minimum, int* failing) {
  std::sort(all.begin(), all.end(), [](const Measured& a, const Measured& b) { return a.ratio < b.ratio; });
  *failing = static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Measured& m) { return m.ratio < minimum; }));
  std::ostringstream out;
  out << *failing << " of " << all.size() << " below " << minimum << ":1; the worst ten:\n";
  for (std::size_t i = 0; i < all.size() && i < 10; ++i) {
    out.precision(3);
    out << "  " << all[i].ratio << ":1  " << all[i].what << "\n";
  }
  return out.str();
}

struct Seen {
  eng::PixelRect letters;
  std::string text;
};

// Letters of one caption over another's, or past the screen's edge.
std::vector<std::string> layoutFaults(const std::string& screen, const std::vector<Seen>& seen) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const eng::PixelRect& a = seen[i].letters;
    if (a.x < -1 || a.y < -1 || a.x + a.w > kW + 1 || a.y + a.h > kH + 1)
      faults.push_back(screen + ": \"" + seen[i].text + "\" runs off the screen");
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const eng::PixelRect& b = seen[j].letters;
      // Text boxes carry some air above and below the letters; a quarter of the smaller
      // box's height is overlap no letter reaches.
      const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      if (w > 2 && h > std::min(a.h, b.h) * 0.25f)
        faults.push_back(screen + ": \"" + seen[i].text + "\" and \"" + seen[j].text + "\" overlap");
    }
  }
  return faults;
}

bool reporting() { return std::getenv("ALTURA_CONTRAST_REPORT") != nullptr; }

// Each caption's ratio on the screen `e` shows now; `seen` gets where the visible ones are.
void measureCaptions(eng::Engine& e, const std::string& screen, std::vector<Measured>& out,
                     std::vector<Seen>* seen = nullptr) {
  eng::Renderer& r = e.renderer();
  r.setTextPaint(eng::Renderer::TextPaint::Hidden);
  const Frame under = grab(e);
  r.setTextPaint(eng::Renderer::TextPaint::White);
  const Frame white = grab(e);
  r.setTextPaint(eng::Renderer::TextPaint::Black);
  const Frame black = grab(e);
  r.setTextPaint(eng::Renderer::TextPaint::Normal);
  const std::vector<eng::Renderer::DrawnText>& texts = r.drawnTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const eng::Renderer::DrawnText& t = texts[i];
    if (t.color.a == 0) continue;
    // Letters of a caption drawn later lie on top of this one's where they overlap.
    const auto underLater = [&](int x, int y) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const eng::PixelRect& l = texts[j].letters;
        if (x >= l.x && x < l.x + l.w && y >= l.y && y < l.y + l.h) return true;
      }
      return false;
    };
    const int x0 = std::max(0, static_cast<int>(t.letters.x)), y0 = std::max(0, static_cast<int>(t.letters.y));
    const int x1 = std::min(kW, static_cast<int>(t.letters.x + t.letters.w) + 1);
    const int y1 = std::min(kH, static_cast<int>(t.letters.y + t.letters.h) + 1);
    std::vector<float> ratios;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        if (coverage(white.at(x, y), black.at(x, y)) < 0.75f || underLater(x, y)) continue;
        const Rgb bg = testsupport::rgbOf(under.at(x, y));
        ratios.push_back(testsupport::contrast(testsupport::over(t.color, bg), bg));
      }
    // Letters a panel covers or a veil dims are not there to be read.
    if (ratios.size() < 8) continue;
    std::ostringstream what;
    what << screen << ": \"" << t.text << "\" (" << int(t.color.r) << "," << int(t.color.g) << "," << int(t.color.b)
         << (t.rimmed ? ", rimmed)" : ")");
    out.push_back({percentile(ratios, 0.05f), what.str()});
    if (seen) seen->push_back({t.letters, t.text});
  }
}

TEST(Contrast, EveryCaptionOnEveryScreenInBothLanguagesStandsOutFromWhatIsUnderIt) {
  std::vector<Measured> all;
  std::vector<std::string> faults;
  for (int coins : {0, 100000}) {
    // One engine for both languages, so every look is painted once.
    testsupport::TestEngine t;
    eng::Engine& e = t.engine;
    testsupport::prepareForTour(e, 0, false, coins);
    ASSERT_TRUE(e.renderer().useOffscreen(kW, kH));
    for (int idioma : {0, 1}) {
      e.prefs().setInt(game::prefs::kIdioma, idioma);
      for (const testsupport::ScreenState& s : testsupport::screenTour()) {
        // A full wallet turns the shops' locked prices into buy buttons: one page of each.
        if (coins != 0 && s.name != "Loja page 1" && s.name != "Cenario tab 2") continue;
        s.open(e);
        const std::string name = s.name + (idioma ? " (en" : " (pt") + (coins ? ", rich)" : ")");
        std::vector<Seen> seen;
        measureCaptions(e, name, all, &seen);
        for (std::string& f : layoutFaults(name, seen)) faults.push_back(std::move(f));
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults, the first: " << (faults.empty() ? "" : faults[0]);
  ASSERT_GT(all.size(), 100u);
  int failing = 0;
  const std::string report = worstTen(all, kTextMinimum, &failing);
  if (reporting()) {
    std::cout << "captions: " << report;
    if (std::getenv("ALTURA_CONTRAST_ALL"))
      for (const Measured& m : all)
        if (m.ratio < kTextMinimum) std::cout << "  all: " << m.ratio << " " << m.what << "\n";
  }
  EXPECT_EQ(failing, 0) << report;
}

// Large text grows the captions where they fit: on every screen nothing runs over another
// caption or off the screen, in either language, and the captions still read.
TEST(Contrast, LargeTextKeepsEveryScreenLaidOutAndReadable) {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  testsupport::prepareForTour(e, 0, true, 0);
  ASSERT_TRUE(e.renderer().useOffscreen(kW, kH));
  std::vector<Measured> all;
  std::vector<std::string> faults;
  for (int idioma : {0, 1}) {
    e.prefs().setInt(game::prefs::kIdioma, idioma);
    for (const testsupport::ScreenState& s : testsupport::screenTour()) {
      s.open(e);
      const std::string name = s.name + (idioma ? " (en, large)" : " (pt, large)");
      std::vector<Seen> seen;
      measureCaptions(e, name, all, &seen);
      for (std::string& f : layoutFaults(name, seen)) faults.push_back(std::move(f));
    }
  }
  std::string listed;
  for (std::size_t i = 0; i < faults.size() && i < 10; ++i) listed += "  " + faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << listed;
  int failing = 0;
  const std::string report = worstTen(all, kTextMinimum, &failing);
  EXPECT_EQ(failing, 0) << report;
}

}  // namespace
