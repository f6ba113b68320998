/*
 * Checks that the start menu and the pause panel show their captions in the language held in the
 * preferences. Tests set the language by tapping a flag or writing the preference, run a frame,
 * then compare label texts with the expected words. The start menu follows a change on the next
 * frame, while the pause panel keeps the language the run started with. Captions are read by
 * walking down from the canvas, so a closed panel can be checked as well as an open one.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/idiomas.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

// The real game's scenes, opened directly.
struct Language : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override { game::registerScenes(e, {}); }
  void open(const char* scene) {
    ASSERT_TRUE(e.loadSceneNow(scene));
    e.runFrame(1.0f / 60);
  }
  // The text of the first label under the named object, shown or not.
  static const eng::Label* labelUnder(const eng::GameObject& o) {
    // The object's own label wins over its children's, and children are searched depth first in
    // order, so a button with several labels gives the first one met.
    if (const auto* l = o.getComponent<eng::Label>()) return l;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (const eng::Label* l = labelUnder(*o.child(i))) return l;
    return nullptr;
  }
  // An object by name anywhere under `root`, shown or not.
  static eng::GameObject* under(eng::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
      if (eng::GameObject* o = under(*root.child(i), name)) return o;
    return nullptr;
  }
  // Looks for the panel first and the name inside it, because names repeat between panels:
  // TextoMusica is in both the settings and the pause panel. A missing canvas, panel, object or
  // label gives "(none)", which makes the comparison fail with a readable message instead of
  // crashing.
  std::string text(const char* panel, const char* name) {
    eng::GameObject* canvas = e.find("Canvas");
    eng::GameObject* p = canvas ? under(*canvas, panel) : nullptr;
    eng::GameObject* o = p ? under(*p, name) : nullptr;
    const eng::Label* l = o ? labelUnder(*o) : nullptr;
    return l ? l->text : "(none)";
  }
  bool shown(const char* name) { return e.find(name) != nullptr; }
  void tap(const char* name) {
    ASSERT_TRUE(testsupport::tapButton(e, name)) << name;
  }

};

// The words expected in one language, one field for each caption that expectMenuCaptions compares.
struct Captions {
  const char *musica, *efeitos, *confg, *controles, *idioma, *redes;
};
constexpr Captions kPt{"Música", "Efeitos", "Configurações", "Controles", "idioma", "Siga-nos nas redes sociais"};
constexpr Captions kEn{"Music", "Effects", "Settings", "Controls", "Language", "Follow us on social media"};

// The social panel need not be open for this, since text() finds hidden objects too.
void expectMenuCaptions(Language& l, const Captions& c) {
  using namespace game::menu;
  EXPECT_EQ(l.text(kSettingsPanel, "TextoMusica"), c.musica);
  EXPECT_EQ(l.text(kSettingsPanel, "TextoEfeitos"), c.efeitos);
  EXPECT_EQ(l.text(kSettingsPanel, "Titulo"), c.confg);
  EXPECT_EQ(l.text(kSettingsPanel, "TextoControles"), c.controles);
  EXPECT_EQ(l.text(kSettingsPanel, "TextoIdioma"), c.idioma);
  EXPECT_EQ(l.text(kSocialPanel, "TextoRedes"), c.redes);
}

TEST_F(Language, AFreshStartMenuIsPortugueseAndTheEnglishFlagSwitchesItOnTheNextFrame) {
  using namespace game::menu;
  open("Menu");
  expectMenuCaptions(*this, kPt);
  tap(kSettingsButton);
  e.runFrame(1.0f / 60);
  // Each language has two flag objects, one for chosen and one for not chosen, so exactly two of
  // the four show at a time.
  EXPECT_TRUE(shown(kFlagPt) && shown(kFlagEnOff) && !shown(kFlagPtOff) && !shown(kFlagEn));
  tap(kFlagEnOff);
  // The tap writes the preference at once; the flags and captions are checked only after the next
  // frame.
  EXPECT_EQ(e.prefs().getInt(game::prefs::kIdioma), 1);
  e.runFrame(1.0f / 60);
  EXPECT_TRUE(shown(kFlagEn) && shown(kFlagPtOff) && !shown(kFlagPt) && !shown(kFlagEnOff));
  expectMenuCaptions(*this, kEn);
  EXPECT_EQ(text(kSettingsPanel, kCloseSettings), "Close");
  tap(kFlagPtOff);
  e.runFrame(1.0f / 60);
  expectMenuCaptions(*this, kPt);
  EXPECT_EQ(text(kSettingsPanel, kCloseSettings), "Fechar");
}

TEST_F(Language, AStoredValueOtherThanZeroOrOneShowsEnglishAndLeavesTheFlags) {
  using namespace game::menu;
  e.prefs().setInt(game::prefs::kIdioma, 1);
  open("Menu");
  tap(kSettingsButton);
  e.runFrame(1.0f / 60);
  e.prefs().setInt(game::prefs::kIdioma, 7);
  // The component holds its own copy of the language, so both it and the preference are set to 7.
  // The flags then stay as the stored 1 left them, while the captions fall to English.
  e.find(kSettingsKeeper)->getComponent<game::Idiomas>()->idioma = 7;
  e.runFrame(1.0f / 60);
  expectMenuCaptions(*this, kEn);
  EXPECT_TRUE(shown(kFlagEn) && shown(kFlagPtOff) && !shown(kFlagPt) && !shown(kFlagEnOff));
}

TEST_F(Language, ThePausePanelTakesTheLanguageAsTheRunStarts) {
  // Only 0 gives Portuguese: 3 expects the same words as 1. The pause panel's "Musica" has no
  // accent, unlike the start menu's caption, so kPt cannot be reused here.
  const struct {
    int idioma;
    const char *pausado, *musica, *efeitos, *controls;
  } cases[] = {
      {0, "Pausado", "Musica", "Efeitos", "Controles"},
      {1, "Paused", "Music", "Effects", "Controls"},
      {3, "Paused", "Music", "Effects", "Controls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idioma);
    e.prefs().setInt(game::prefs::kIdioma, c.idioma);
    open("Jogo");
    e.prefs().setInt(game::prefs::kIdioma, c.idioma == 0 ? 1 : 0);  // too late for this run
    e.runFrame(1.0f / 60);
    EXPECT_EQ(text(game::runui::kPausePanel, "TituloTexto"), c.pausado);
    EXPECT_EQ(text(game::runui::kPausePanel, "TextoMusica"), c.musica);
    EXPECT_EQ(text(game::runui::kPausePanel, "TextoEfeitos"), c.efeitos);
    EXPECT_EQ(text(game::runui::kPausePanel, "TextoControles"), c.controls);
  }
}

}  // namespace
