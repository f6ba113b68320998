// The settings panel's pages and the comfort and steering rows on them, on the real start
// menu and run: each row writes its preference, reads an unknown value as the default, and
// what it sets takes effect (large text, the steering keys, touch steering).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "game/run/tags.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct SettingsPages : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;

  // A test that starts from a stored preference writes it before calling this, so the menu is
  // built with that value in place. The scenes are registered here and not in a SetUp.
  void openPanel() {
    game::registerScenes(e, {});
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    e.runFrame(kFrame);
    ASSERT_TRUE(tap(game::menu::kSettingsButton));
  }
  // Runs the frame whether or not the button was found; the result tells the caller, who wraps it
  // in ASSERT_TRUE.
  bool tap(const char* name) {
    const bool found = testsupport::tapButton(e, name);
    e.runFrame(kFrame);
    return found;
  }
  bool shown(const char* name) const { return e.find(name) != nullptr; }
  int pref(const char* key) const { return e.prefs().getInt(key); }
  std::string text(const char* name) const {
    eng::GameObject* o = e.find(name);
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "(none)";
  }
  // Sends press and release before a single frame, with the scancode and the matching key symbol
  // both filled in.
  void key(SDL_Scancode code) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.scancode = code;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(code);
    eng::handleSdlEvent(e.input(), ev);
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    eng::handleSdlEvent(e.input(), ev);
    e.runFrame(kFrame);
  }
};

TEST_F(SettingsPages, ThePagerShowsOnePageAtATimeAndWrapsRound) {
  openPanel();
  // Joins the names of all pages showing, so two at once would read "Pagina1Pagina2" and none
  // would be empty; either fails the comparison.
  const auto page = [&] {
    std::string on;
    for (const char* p : {"Pagina1", "Pagina2", "Pagina3"})
      if (shown(p)) on += p;
    return on;
  };
  EXPECT_EQ(page(), "Pagina1");
  EXPECT_EQ(text("NumeroPagina"), "1 / 3");
  ASSERT_TRUE(tap("PaginaSeguinte"));
  EXPECT_EQ(page(), "Pagina2");
  EXPECT_TRUE(shown("SensibilidadeMais"));
  EXPECT_FALSE(shown("MusicaLigada")) << "the first page's buttons are out of reach";
  ASSERT_TRUE(tap("PaginaAnterior"));
  // From page 2 the first tap goes to 1 and the second wraps round to 3.
  ASSERT_TRUE(tap("PaginaAnterior"));
  EXPECT_EQ(page(), "Pagina3");
  EXPECT_EQ(text("NumeroPagina"), "3 / 3");
}

TEST_F(SettingsPages, OnOffRowsWriteTheirKeyAndReadAnythingButOneAsOff) {
  const struct {
    const char* row;
    const char* key;
  } rows[] = {{"MovimentoReduzido", game::prefs::kMovimentoReduzido}, {"TextoGrande", game::prefs::kTextoGrande}};
  e.prefs().setInt(game::prefs::kTextoGrande, 7);  // never written by the game
  openPanel();
  // One step back from page 1 wraps to page 3, where these rows are.
  ASSERT_TRUE(tap("PaginaAnterior"));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    // Each row is a pair of buttons named for its state, and tapping the one that shows swaps it
    // for the other.
    const std::string on = std::string(r.row) + "Ligado", off = std::string(r.row) + "Desligado";
    // For the large text row this is the check that the stored 7 reads as off.
    EXPECT_TRUE(shown(off.c_str()) && !shown(on.c_str()));
    ASSERT_TRUE(tap(off.c_str()));
    EXPECT_EQ(pref(r.key), 1);
    EXPECT_TRUE(shown(on.c_str()) && !shown(off.c_str()));
    ASSERT_TRUE(tap(on.c_str()));
    EXPECT_EQ(pref(r.key), 0);
  }
  EXPECT_FALSE(shown("VibracaoDesligado")) << "no row for a vibration the machine does not have";
}

TEST_F(SettingsPages, LargeTextTakesEffectOnTheNextFrame) {
  openPanel();
  EXPECT_FLOAT_EQ(e.renderer().textScale(), 1);
  // Written straight to the preferences, without the row, so the renderer's scale must come from
  // the stored value.
  e.prefs().setInt(game::prefs::kTextoGrande, 1);
  e.runFrame(kFrame);
  EXPECT_FLOAT_EQ(e.renderer().textScale(), 1.25f);
}

TEST_F(SettingsPages, StepRowsStopAtTheirEndsAndReadAStrangeValueAsTheDefault) {
  e.prefs().setInt(game::prefs::kZonaMorta, 9);
  openPanel();
  ASSERT_TRUE(tap("PaginaSeguinte"));
  EXPECT_EQ(text("ZonaMortaValor"), "0");
  EXPECT_EQ(text("SensibilidadeValor"), "0");
  // Two more taps than needed: 0, 1, 2 and then 2 again twice.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap("SensibilidadeMais"));
  EXPECT_EQ(pref(game::prefs::kSensibilidade), 2);
  EXPECT_EQ(text("SensibilidadeValor"), "+2");
  // Goes from 2 down to -2 in four taps, and the last two change nothing.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap("SensibilidadeMenos"));
  EXPECT_EQ(pref(game::prefs::kSensibilidade), -2);
  ASSERT_TRUE(tap("ZonaMortaMenos"));
  EXPECT_EQ(text("ZonaMortaValor"), "0") << "9 reads as 0, and 0 is the bottom";
  ASSERT_TRUE(tap("ZonaMortaMais"));
  // Stepping up starts from the 0 that was shown, not from the stored 9.
  EXPECT_EQ(pref(game::prefs::kZonaMorta), 1);
}

TEST_F(SettingsPages, AKeyButtonTakesTheNextSteeringKeyAndBackGivesUpWaiting) {
  openPanel();
  ASSERT_TRUE(tap("PaginaSeguinte"));
  // The words sit on the button's first child, not on the button itself. The lambda copes with a
  // missing button, child or label by giving "(none)".
  const auto label = [&](const char* button) {
    eng::GameObject* b = e.find(button);
    eng::GameObject* words = b ? b->child(0) : nullptr;
    auto* l = words ? words->getComponent<eng::Label>() : nullptr;
    return l ? l->text : std::string("(none)");
  };
  EXPECT_EQ(label("TeclaEsquerda"), "◀ A");
  ASSERT_TRUE(tap("TeclaEsquerda"));
  EXPECT_EQ(label("TeclaEsquerda"), "◀ …");
  key(SDL_SCANCODE_P);  // has work of its own (pause): not taken
  key(SDL_SCANCODE_J);
  // What is stored is the SDL scancode, and the input takes up the same key for the left side, -1.
  EXPECT_EQ(pref(game::prefs::kTeclaEsquerda), SDL_SCANCODE_J);
  EXPECT_EQ(label("TeclaEsquerda"), "◀ J");
  EXPECT_EQ(e.input().steeringKey(-1), SDL_SCANCODE_J);

  ASSERT_TRUE(tap("TeclaDireita"));
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(shown(game::menu::kSettingsPanel)) << "back gave up waiting, it did not close the panel";
  EXPECT_EQ(label("TeclaDireita"), "▶ D");
  key(SDL_SCANCODE_J);
  // Still 0, as no key was ever chosen for the right side; the label shows D all the same.
  EXPECT_EQ(pref(game::prefs::kTeclaDireita), 0) << "no longer waiting";

  // Taking the other side's key swaps the two.
  ASSERT_TRUE(tap("TeclaDireita"));
  key(SDL_SCANCODE_J);
  EXPECT_EQ(pref(game::prefs::kTeclaDireita), SDL_SCANCODE_J);
  // The left side receives D, the key the right side was using by default, and not the 0 that was
  // stored for it.
  EXPECT_EQ(pref(game::prefs::kTeclaEsquerda), SDL_SCANCODE_D);
}

TEST_F(SettingsPages, TouchSteeringHoldsAHalfOfTheScreenAndTheOptionSaysSo) {
  openPanel();
  ASSERT_TRUE(tap("OpcaoToque"));
  EXPECT_EQ(pref(game::prefs::kCont), 2);
  // The chosen option is replaced by its "Escolhida" twin, while the two others remain as buttons
  // to tap.
  EXPECT_TRUE(shown("OpcaoToqueEscolhida") && !shown("OpcaoToque"));
  EXPECT_TRUE(shown("OpcaoInclinar") && shown("OpcaoSetas"));

  ASSERT_TRUE(e.loadSceneNow("Jogo"));
  // Gives the run a few frames to set up before the touch halves and the hero are looked for.
  for (int i = 0; i < 3; ++i) e.runFrame(kFrame);
  ASSERT_TRUE(shown(game::runui::kTouchHalves));
  EXPECT_FALSE(shown("Setas"));
  eng::GameObject* hero = e.findWithTag(game::tags::kPlay);
  ASSERT_NE(hero, nullptr);
  auto* rb = hero->getComponent<eng::Rigidbody>();
  // One point towards each side of the screen, at different heights: x 200 must steer left at -10
  // and x 880 right at 10.
  const struct {
    eng::Vec2 at;
    float vx;
  } cases[] = {{{200, 900}, -10}, {{880, 700}, 10}};
  for (const auto& c : cases) {
    // The finger stays down over a whole frame, since the speed is set while the run updates;
    // after it lifts, one more frame must bring the sideways speed back to 0.
    e.renderer().pointerDown(3, c.at);
    e.runFrame(kFrame);
    EXPECT_FLOAT_EQ(rb->velocity().x, c.vx) << c.at.x;
    e.renderer().pointerUp(3, c.at);
    e.runFrame(kFrame);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0) << c.at.x;
  }
  // The pause button over the right half still pauses rather than steering.
  EXPECT_TRUE(testsupport::tapButton(e, game::runui::kPauseButton));
  e.runFrame(kFrame);
  EXPECT_TRUE(shown(game::runui::kPausePanel));
}

}  // namespace
