// Contrast, measured on the rendered frames: every caption on every screen in both
// languages against what is drawn under its letters (4.5:1 or better), and every platform,
// pickup, enemy and coin against each theme's backdrop wherever the climb shows it (3:1).
//
// Letters: the frame is drawn three more times, with the letters left out (their rims
// stay), in plain white and in plain black. White minus black is each pixel's coverage by
// letters, whatever their colour; where a pixel is mostly letter, the caption's colour is
// compared with the letters-left-out frame there. A caption's ratio is the 5th percentile
// of its letter pixels, so a few anti-aliased pixels do not decide, but a word that sinks
// into its background anywhere does.
//
// Things in the run: the same with each thing's look drawn as a plain white and a plain
// black silhouette. A thing is seen by its outline or by its body: its ratio is the best
// median of three bands, its outer 2 px, the 2 px inside those, and the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/art/decor_looks.h"
#include "game/art/looks.h"
#include "game/pickups/coins_scripts.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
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
#include "support/screens.h"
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

// With large text too: it grows the captions where they fit, and on every screen nothing
// runs over another caption or off the screen, in either language, and the captions still
// read. One engine for every language and text size, so every look is painted once.
TEST(Contrast, EveryCaptionOnEveryScreenInBothLanguagesAndTextSizesStandsOutAndKeepsItsPlace) {
  std::vector<Measured> all;
  std::vector<std::string> faults;
  for (int coins : {0, 100000}) {
    testsupport::TestEngine t;
    eng::Engine& e = t.engine;
    testsupport::prepareForTour(e, 0, false, coins);
    ASSERT_TRUE(e.renderer().useOffscreen(kW, kH));
    for (const bool large : {false, true})
      for (int idioma : {0, 1}) {
      e.prefs().setInt(game::prefs::kIdioma, idioma);
      e.prefs().setInt(game::prefs::kTextoGrande, large ? 1 : 0);
      for (const testsupport::ScreenState& s : testsupport::screenTour()) {
        // A full wallet turns the shops' locked prices into buy buttons: one page of each.
        if (coins != 0 && s.name != "Loja page 1" && s.name != "Cenario tab 2") continue;
        s.open(e);
        const std::string name =
            s.name + (idioma ? " (en" : " (pt") + (coins ? ", rich" : "") + (large ? ", large)" : ")");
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

// The screens that need a service in a state of its own (the ads' panels and screens, the
// leaderboard out of reach), each from a fresh engine as tests/support/screens.h sets them up.
TEST(Contrast, TheAdsAndServicesScreensCaptionsStandOutToo) {
  std::vector<Measured> all;
  std::vector<std::string> faults;
  for (const testsupport::Screen& s : testsupport::playerScreens()) {
    const std::string name = s.name;
    if (name.find("video") == std::string::npos && name.find("interstitial") == std::string::npos &&
        name.find("out of reach") == std::string::npos)
      continue;
    for (int idioma : {0, 1}) {
      testsupport::TestEngine t(11);
      eng::Engine& e = t.engine;
      game::registerScenes(e, {});
      e.prefs().setInt(game::prefs::kIdioma, idioma);
      // Set up without drawing (some of them wait hundreds of frames), then drawn.
      s.setUp(e);
      ASSERT_TRUE(e.renderer().useOffscreen(kW, kH));
      std::vector<Seen> seen;
      const std::string shown = name + (idioma ? " (en)" : " (pt)");
      measureCaptions(e, shown, all, &seen);
      for (std::string& f : layoutFaults(shown, seen)) faults.push_back(std::move(f));
    }
  }
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults, the first: " << (faults.empty() ? "" : faults[0]);
  int failing = 0;
  const std::string report = worstTen(all, kTextMinimum, &failing);
  if (reporting()) std::cout << "ads and services: " << report;
  EXPECT_EQ(failing, 0) << report;
}

// The run's numbers grow with the climb: at any height and coin count the game can hold, in
// both languages and with large text, they stay on their plates and clear of each other, on
// the run's top bar and on the game-over card, and are shown whole.
TEST(Contrast, RunNumbersKeepClearOfEachOtherAtAnyHeightAndCount) {
  struct Reached {
    int metres, coins;
  };
  const Reached table[] = {{0, 0},           {38741, 5779},     {99999, 9999},
                           {999999, 99999},  {9999999, 999999}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
  std::vector<std::string> faults;
  const auto check = [&](eng::Engine& e, const std::string& where, const Reached& r) {
    game::ControlPlayer* hero = nullptr;
    if (eng::GameObject* p = e.findWithTag(game::tags::kPlay)) hero = p->getComponent<game::ControlPlayer>();
    game::Coins_Scripts* purse = nullptr;
    if (eng::GameObject* b = e.findWithTag(game::tags::kBody)) purse = b->getComponent<game::Coins_Scripts>();
    ASSERT_TRUE(hero && purse);
    hero->topScore = r.metres;
    purse->moedasAtual = r.coins;
    for (int i = 0; i < 3; ++i) e.runFrame(1.0f / 60);
    const std::string name = where + " at " + std::to_string(r.metres) + " m, " + std::to_string(r.coins) + " coins";
    std::vector<Measured> ratios;
    std::vector<Seen> seen;
    measureCaptions(e, name, ratios, &seen);
    for (std::string& f : layoutFaults(name, seen)) faults.push_back(std::move(f));
    const std::string metres = std::to_string(r.metres), coins = std::to_string(r.coins);
    int shown = 0;
    for (const eng::Renderer::DrawnText& t : e.renderer().drawnTexts()) {
      const std::string height = metres + "m";
      const bool isHeight = t.text.size() >= height.size() && t.text.compare(t.text.size() - height.size(), height.size(), height) == 0;
      if (!isHeight && t.text != coins) continue;
      ++shown;
      const eng::PixelRect& a = t.letters;
      const eng::PixelRect& b = t.rect;
      if (a.x < b.x - 1 || a.x + a.w > b.x + b.w + 1)
        faults.push_back(name + ": \"" + t.text + "\" runs out of its place");
      if (t.fontPixels < 8) faults.push_back(name + ": \"" + t.text + "\" shrinks to " + std::to_string(t.fontPixels) + " px");
    }
    if (shown < 2) faults.push_back(name + ": the height or the coins are not shown");
  };
  for (const bool large : {false, true})
    for (const int idioma : {0, 1}) {
      testsupport::TestEngine t;
      eng::Engine& e = t.engine;
      testsupport::prepareForTour(e, idioma, large, 0);
      ASSERT_TRUE(e.renderer().useOffscreen(kW, kH));
      const std::string language = std::string(idioma ? "en" : "pt") + (large ? ", large" : "");
      e.loadSceneNow("Jogo");
      for (int i = 0; i < 30; ++i) e.runFrame(1.0f / 60);
      for (const Reached& r : table) check(e, "Jogo (" + language + ")", r);
      e.findWithTag(game::tags::kPlay)->getComponent<game::ControlPlayer>()->GameOver = true;
      // The card comes up over a moment.
      for (int i = 0; i < 120; ++i) e.runFrame(1.0f / 60);
      for (const Reached& r : table) check(e, "Jogo over (" + language + ")", r);
    }
  std::string listed;
  for (std::size_t i = 0; i < faults.size() && i < 12; ++i) listed += "  " + faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << listed;
}

// A look painted as a plain silhouette of one colour, keeping the original's coverage.
class Silhouette : public eng::Look {
 public:
  Silhouette(eng::LookPtr of, eng::Color colour) : of_(std::move(of)), colour_(colour) {}
  eng::Vec2 pixelSize() const override { return of_->pixelSize(); }
  std::string frame(const eng::AnimationFlags* flags) const override { return of_->frame(flags); }
  void paint(eng::Painter& p, const std::string& frame) const override {
    eng::Painter original(p.width(), p.height());
    of_->paint(original, frame);
    p.clear();
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (const eng::Color c = original.colorAt(x, y); c.a > 0)
          p.fillRect(static_cast<float>(x), static_cast<float>(y), 1, 1, eng::Color{colour_.r, colour_.g, colour_.b, c.a});
  }

 private:
  eng::LookPtr of_;
  eng::Color colour_;
};

// Painted once for every engine that draws it.
class Kept : public eng::Look {
 public:
  explicit Kept(eng::LookPtr of) : of_(std::move(of)) {}
  eng::Vec2 pixelSize() const override { return of_->pixelSize(); }
  std::string frame(const eng::AnimationFlags* flags) const override { return of_->frame(flags); }
  void paint(eng::Painter& p, const std::string& frame) const override {
    auto [it, fresh] = painted_.try_emplace(frame, p.width(), p.height());
    if (fresh) of_->paint(it->second, frame);
    p.clear();
    p.draw(it->second, 0, 0);
  }

 private:
  eng::LookPtr of_;
  mutable std::map<std::string, eng::Painter> painted_;
};

struct Thing {
  std::string name;
  eng::LookPtr look;
  eng::Vec2 size;
};

std::vector<Thing> runThings() {
  using game::art::EnemyFamily;
  using game::art::PickupKind;
  using game::art::PlatformKind;
  std::vector<Thing> things = {
      {"plain platform", game::art::platform(PlatformKind::Yellow), {1.6f, 0.35f}},
      {"moving platform", game::art::platform(PlatformKind::Moving), {1.6f, 0.35f}},
      {"strong platform", game::art::platform(PlatformKind::Green), {1.6f, 0.35f}},
      {"thin platform", game::art::platform(PlatformKind::DarkBlue), {1.6f, 0.35f}},
      {"exploding platform", game::art::platform(PlatformKind::Exploding), {1.6f, 0.35f}},
      {"booster", game::art::pickup(PickupKind::Booster), {0.7f, 0.7f}},
      {"shield", game::art::pickup(PickupKind::Shield), {0.7f, 0.7f}},
      {"gun", game::art::pickup(PickupKind::Gun), {0.7f, 0.7f}},
      {"coin", game::art::coin(), {0.45f, 0.45f}},
  };
  const char* const families[] = {"Meleca", "Conjuntivite", "RosaPink"};
  for (int f = 0; f < 3; ++f)
    for (int level = 1; level <= game::art::kEnemyLevels; ++level)
      things.push_back({std::string(families[f]) + " " + std::to_string(level),
                        game::art::enemy(static_cast<EnemyFamily>(f), level), {1.0f, 0.9f}});
  return things;
}

TEST(Contrast, EveryPlatformPickupEnemyAndCoinStandsOutFromEveryThemeAtEveryHeight) {
  const std::vector<Thing> things = runThings();
  std::vector<eng::LookPtr> whites, blacks;
  for (const Thing& t : things) {
    whites.push_back(std::make_shared<Kept>(std::make_shared<Silhouette>(t.look, eng::Color{255, 255, 255, 255})));
    blacks.push_back(std::make_shared<Kept>(std::make_shared<Silhouette>(t.look, eng::Color{0, 0, 0, 255})));
  }
  std::vector<Measured> all;
  for (int theme = 0; theme < game::art::kSceneryThemes; ++theme) {
    testsupport::TestEngine t;
    eng::Engine& e = t.engine;
    e.prefs().setInt(game::prefs::kCenario, theme);
    testsupport::prepareForTour(e, 0, false, 0);
    ASSERT_TRUE(e.renderer().useOffscreen(kW, kH));
    ASSERT_TRUE(e.loadSceneNow("Jogo"));
    e.runFrame(1.0f / 60);
    // The backdrop and the theme's far light alone: no run, no decor, no interface.
    if (eng::GameObject* ui = e.find(game::runui::kCanvas)) ui->setActive(false);
    eng::Camera* camera = e.renderer().mainCamera();
    ASSERT_NE(camera, nullptr);
    const eng::Vec3 c = camera->gameObject().position();
    std::vector<eng::Sprite*> backdrops;
    for (eng::Sprite* s : e.renderer().sprites()) {
      const std::string& name = s->gameObject().name();
      const bool sky = name == game::scenery::kBackdrop || name == game::scenery::kPlainSky || name == "Luz" ||
                       name.rfind("Luz", 0) == 0;
      if (!sky) s->visible = false;
      else if (s->tiled) backdrops.push_back(s);
    }

    // Three columns, six rows; a second layout moves each thing to another place.
    std::vector<eng::Sprite*> sprites;
    for (std::size_t i = 0; i < things.size(); ++i) {
      eng::GameObject& o = e.createObject("Coisa");
      auto& s = o.addComponent<eng::Sprite>();
      s.look = things[i].look;
      s.size = things[i].size;
      s.sortingOrder = 5;
      sprites.push_back(&s);
    }
    for (int layout = 0; layout < 2; ++layout) {
      for (std::size_t i = 0; i < things.size(); ++i) {
        const std::size_t slot = (i + static_cast<std::size_t>(layout) * 7) % 18;
        sprites[i]->gameObject().setPosition(
            {c.x - 2.9f + 2.9f * static_cast<float>(slot % 3), c.y + 6.3f - 2.5f * static_cast<float>(slot / 3), 0});
      }
      for (float scroll : {0.0f, 0.25f, 0.5f, 0.75f}) {
        for (eng::Sprite* b : backdrops) b->textureOffset.y = scroll;
        for (eng::Sprite* s : sprites) s->visible = false;
        const Frame under = grab(e);
        for (eng::Sprite* s : sprites) s->visible = true;
        const Frame shown = grab(e);
        for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->look = whites[i];
        const Frame white = grab(e);
        for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->look = blacks[i];
        const Frame black = grab(e);
        if (const char* dump = std::getenv("ALTURA_CONTRAST_DUMP"); dump && scroll == 0 && layout == 0)
          e.renderer().saveScreenshot(std::string(dump) + "/black" + std::to_string(theme) + ".png");
        for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->look = things[i].look;
        if (const char* dump = std::getenv("ALTURA_CONTRAST_DUMP"); dump && scroll == 0 && layout == 0)
          e.renderer().saveScreenshot(std::string(dump) + "/shown" + std::to_string(theme) + ".png");

        // Each thing's pixels: a box around its place on screen, where its silhouette covers.
        const float pxPerM = kH / 16.0f;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
          const eng::Vec3 p = sprites[i]->gameObject().position();
          const float cx = kW / 2.0f + (p.x - c.x) * pxPerM, cy = kH / 2.0f - (p.y - c.y) * pxPerM;
          const float hw = things[i].size.x * pxPerM / 2 + 2, hh = things[i].size.y * pxPerM / 2 + 2;
          // Its rim (the outer 3 px of it) and its body, each against what is right under it:
          // either standing out is enough to see the thing's shape.
          const int bx0 = std::max(0, static_cast<int>(cx - hw)), bx1 = std::min(kW, static_cast<int>(cx + hw));
          const int by0 = std::max(0, static_cast<int>(cy - hh)), by1 = std::min(kH, static_cast<int>(cy + hh));
          const auto covered = [&](int x, int y) {
            return x >= bx0 && x < bx1 && y >= by0 && y < by1 && coverage(white.at(x, y), black.at(x, y)) >= 0.75f;
          };
          // How deep each covered pixel lies inside the thing (0 at its edge, up to 6 px).
          const int bw = bx1 - bx0, bh = by1 - by0;
          std::vector<int> depth(static_cast<std::size_t>(std::max(0, bw * bh)), -1);
          const auto at = [&](int x, int y) -> int& { return depth[static_cast<std::size_t>((y - by0) * bw + (x - bx0))]; };
          for (int y = by0; y < by1; ++y)
            for (int x = bx0; x < bx1; ++x) at(x, y) = covered(x, y) ? 6 : -1;
          for (int pass = 0; pass < 6; ++pass)
            for (int y = by0; y < by1; ++y)
              for (int x = bx0; x < bx1; ++x) {
                if (at(x, y) <= pass) continue;
                for (int dy = -1; dy <= 1; ++dy)
                  for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    const int d = nx < bx0 || nx >= bx1 || ny < by0 || ny >= by1 ? -1 : at(nx, ny);
                    if (d < pass) at(x, y) = std::min(at(x, y), pass);
                  }
              }
          std::vector<float> bands[3], ratios;
          for (int y = by0; y < by1; ++y)
            for (int x = bx0; x < bx1; ++x) {
              const int d = at(x, y);
              if (d < 0) continue;
              const float r = testsupport::contrast(testsupport::rgbOf(shown.at(x, y)), testsupport::rgbOf(under.at(x, y)));
              bands[std::min(2, d / 2)].push_back(r);
              ratios.push_back(r);
            }
          ASSERT_GT(ratios.size(), 20u) << things[i].name;
          std::ostringstream what;
          what << things[i].name << " on theme " << theme << ", scroll " << scroll << ", layout " << layout;
          float ratio = 1;
          for (const std::vector<float>& band : bands)
            if (!band.empty()) ratio = std::max(ratio, percentile(band, 0.5f));
          all.push_back({ratio, what.str()});
        }
      }
    }
  }
  int failing = 0;
  const std::string report = worstTen(all, kThingMinimum, &failing);
  if (reporting()) {
    std::cout << "things: " << report;
    if (std::getenv("ALTURA_CONTRAST_ALL"))
      for (const Measured& m : all)
        if (m.ratio < kThingMinimum) std::cout << "  all: " << m.ratio << " " << m.what << "\n";
  }
  EXPECT_EQ(failing, 0) << report;
}

}  // namespace
