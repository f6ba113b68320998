// Every caption on every screen keeps to its place, in both languages: a label's widest line
// is no wider than its rect at its own size, or, for a label that shrinks to fit, shrinks
// to no less than 60 % of it (still easy to read).
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/screens.h"
#include "support/test_engine.h"

namespace {

constexpr float kFitRoom = 0.94f;     // of a fitting label's width, as the display leaves it
constexpr float kSmallestShrink = 0.6f;

// The game's faces, opened once per size.
class Fonts {
 public:
  Fonts() { TTF_Init(); }
  ~Fonts() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    TTF_Quit();
  }
  int width(const std::string& line, int px, bool bold) {
    TTF_Font*& f = open_[{px, bold}];
    if (!f)
      f = TTF_OpenFont(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                       px);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return -1;
    return w;
  }

 private:
  std::map<std::pair<int, bool>, TTF_Font*> open_;
};

TEST(CaptionsFit, EveryShownCaptionKeepsToItsPlaceInBothLanguages) {
  Fonts fonts;
  // Large text grows a caption only where the grown text still fits, so the same limits
  // hold with it on; the screens are built the same either way, and checked so.
  for (const bool large : {false, true})
  for (const int language : {0, 1}) {
    for (const testsupport::Screen& s : testsupport::playerScreens()) {
      SCOPED_TRACE(std::string(s.name) + (language ? " (English)" : " (Portuguese)") + (large ? ", large text" : ""));
      testsupport::TestEngine t(11);
      eng::Engine& e = t.engine;
      game::registerScenes(e, {});
      e.prefs().setInt(game::prefs::kIdioma, language);
      e.prefs().setInt(game::prefs::kTextoGrande, large ? 1 : 0);
      s.setUp(e);
      int checked = 0;
      for (const eng::Renderer::UiNode& n : e.renderer().layout()) {
        const eng::Label* l = n.rect->gameObject().getComponent<eng::Label>();
        if (!l || l->text.empty()) continue;
        std::istringstream lines(l->text);
        int widest = 0;
        for (std::string line; std::getline(lines, line);)
          widest = std::max(widest, fonts.width(line, static_cast<int>(l->fontSize), l->bold));
        ASSERT_GE(widest, 0) << "can't measure \"" << l->text << '"';
        const float room = n.rect->size.x * (l->fit ? kFitRoom : 1.0f);
        const float allowed = l->fit ? room / kSmallestShrink : room;
        EXPECT_LE(static_cast<float>(widest), allowed)
            << '"' << l->text << "\" (" << n.rect->gameObject().name() << ") is " << widest << " px at "
            << l->fontSize << " px in " << n.rect->size.x << (l->fit ? ", shrinking" : "");
        ++checked;
      }
      EXPECT_GT(checked, 0);
    }
  }
}

}  // namespace
