/*
 * Tests the end of a run at two levels. EndScreen drives the switching component alone with a
 * character whose GameOver flag the test sets; RunEnd and the plain tests use the whole scene,
 * where fallOut() drops the real character and the panel, HUD, captions, coins and sound are read
 * afterwards. Values the panel should show are written before the fall, because the panel is
 * filled at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/art/sounds.h"
#include "game/pickups/coins_scripts.h"
#include "game/run/chamar_game_over.h"
#include "game/run/tags.h"
#include "game/run/real_run.h"
#include "game/scenes/run_interface.h"
#include "game/state/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

namespace ui = game::runui;

// The component alone: a stand-in character and the two objects it switches.
struct EndScreen : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  game::ControlPlayer* player = nullptr;
  eng::GameObject* shown = nullptr;
  eng::GameObject* hidden = nullptr;

  EndScreen() {
    // This runs inside loadSceneNow below and fills the fixture's pointers; another load would
    // point them at new objects.
    e.scenes().add("T", 0, [this](eng::Engine& en) {
      eng::GameObject& hero = en.createObject("Heroi");
      hero.setTag("Play");
      player = &hero.addComponent<game::ControlPlayer>();
      shown = &en.createObject("Botao");
      // The two objects start opposite to what the end asks for, so both switches can be seen.
      shown->setActive(false);
      hidden = &en.createObject("Botao2");
      auto& end = en.createObject("Fim").addComponent<game::ChamarGameOver>();
      end.Botao = shown->ref();
      end.Botao2 = hidden->ref();
    });
    e.loadSceneNow("T");
  }
};

TEST_F(EndScreen, NothingChangesWhileTheRunGoesOn) {
  t.frames(10);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(EndScreen, AfterTheEndItHoldsBothObjectsOnEveryFrame) {
  t.frames(3);
  player->GameOver = true;
  t.frames(1);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  // Something else flips them back; the next frame undoes it, again and again.
  for (int i = 0; i < 3; ++i) {
    shown->setActive(false);
    hidden->setActive(true);
    t.frames(1);
    EXPECT_TRUE(shown->activeSelf()) << i;
    EXPECT_FALSE(hidden->activeSelf()) << i;
  }
}

TEST_F(EndScreen, TheEndIsLoggedOncePerRunNotEveryFrame) {
  std::vector<std::string> lines;
  eng::setLogSink([&](std::string_view l) {
    // Other messages are dropped, so the count is of this one alone.
    if (l.find("run is over") != std::string_view::npos) lines.emplace_back(l);
  });
  t.frames(3);
  player->GameOver = true;
  t.frames(30);
  // The sink refers to the local vector and has to come off before that goes out of scope.
  eng::setLogSink({});
  EXPECT_EQ(lines.size(), 1u);
}

// The whole run: the character really falls out of the view into the boundary below.
void fallOut(testsupport::RealRun& run) {
  run.steps(2);
  run.hero()->getComponent<eng::BoxCollider>()->setEnabled(false);  // as after an enemy kill
  // At most 200 steps of 0.02 s, which is 4 seconds of game time, ending at the first step that
  // sets the flag.
  for (int i = 0; i < 200 && !run.control()->GameOver; ++i) run.steps(1);
  // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
  ASSERT_TRUE(run.control()->GameOver);
  // The panel and HUD are switched by scripts reacting to the flag, so they get frames to do it.
  run.steps(2);
}

// Searches below the given panel only, since names such as "Texto" occur under several buttons. A
// missing panel, object or label gives a message that fails the comparison instead of a null
// dereference.
std::string text(const testsupport::RealRun& run, const std::string& panel, const std::string& name) {
  eng::GameObject* p = run.find(panel);
  eng::GameObject* o = p ? testsupport::RealRun::findIn(*p, name) : nullptr;
  auto* l = o ? o->getComponent<eng::Label>() : nullptr;
  return l ? l->text : "(no label " + name + ")";
}

struct RunEnd : ::testing::Test {
  testsupport::RealRun run;
  // The leading :: is needed: the member of the same name hides the free function, and without it
  // the call would not reach that one.
  void fallOut() { ::fallOut(run); }
  std::string text(const std::string& panel, const std::string& name) const { return ::text(run, panel, name); }
};

TEST_F(RunEnd, TheFallOpensThePanelAndTakesTheHudAway) {
  EXPECT_TRUE(run.shown(ui::kHud));
  EXPECT_TRUE(run.shown(ui::kPauseButton));
  EXPECT_FALSE(run.shown(ui::kGameOverPanel));
  run.control()->topScore = 57;
  fallOut();
  EXPECT_TRUE(run.shown(ui::kGameOverPanel));
  EXPECT_FALSE(run.shown(ui::kHud));
  EXPECT_FALSE(run.shown(ui::kPauseButton));
  EXPECT_FALSE(run.tap(ui::kPauseButton));
  EXPECT_EQ(run.e.clock().timeScale(), 1.0f);  // nothing is paused by the end
}

// A first run ending at 57 beats the initial best of 0.
TEST(RunEndLanguage, ThePanelSpeaksTheChosenLanguage) {
  struct Case {
    int idioma;  // -1: never written
    const char *title, *height, *best, *tag, *restart, *menu;
  };
  const Case cases[] = {
      {-1, "Fim de jogo", "Altura :57m", "Maior Altura :57m", "Nova", "Recomeçar", "Menu"},
      {0, "Fim de jogo", "Altura :57m", "Maior Altura :57m", "Nova", "Recomeçar", "Menu"},
      {1, "Game over", "Climb :57m", "Biggest Climb :57m", "New", "Restart", "Menu"},
  };
  for (const Case& c : cases) {
    testsupport::RealRun run;
    // A case of -1 leaves the key unwritten and expects the same words as 0, so Portuguese is also
    // the default.
    if (c.idioma >= 0) run.e.prefs().setInt(game::prefs::kIdioma, c.idioma);
    // The constructor has already loaded the scene once, before the language was written, so it
    // takes a second load for the captions to follow it.
    run.e.loadSceneNow("Jogo");
    // Takes the place of a climb. The fall does not lower it, so the panel reads 57m.
    run.control()->topScore = 57;
    fallOut(run);
    EXPECT_EQ(text(run, ui::kGameOverPanel, "TituloTexto"), c.title) << c.idioma;
    EXPECT_EQ(text(run, ui::kGameOverPanel, ui::kRunHeight), c.height) << c.idioma;
    EXPECT_EQ(text(run, ui::kGameOverPanel, ui::kBestHeight), c.best) << c.idioma;
    EXPECT_EQ(text(run, ui::kGameOverPanel, ui::kNewBest), c.tag) << c.idioma;
    EXPECT_EQ(text(run, ui::kRestartButton, "Texto"), c.restart) << c.idioma;
    EXPECT_EQ(text(run, ui::kMenuButton, "Texto"), c.menu) << c.idioma;
    EXPECT_EQ(text(run, ui::kGameOverPanel, ui::kCoinsGameOver), "0") << c.idioma;
  }
}

TEST(RunEndSound, TheEndTunePlaysOnceUnlessEffectsAreOff) {
  for (const int efc : {0, 1}) {
    testsupport::RealRun run;
    run.e.prefs().setInt(game::prefs::kEfc, efc);
    fallOut(run);
    // Thirty steps past the end would let a tune started on every frame show up as more than one
    // log entry.
    run.steps(30);
    int tunes = 0;
    for (const auto& p : run.e.audio().log())
      if (p.clip == game::art::sounds::gameOver()->name) ++tunes;
    // An Efc of 1 switches effects off, so the expected count is 1 for Efc 0 and 0 for Efc 1.
    EXPECT_EQ(tunes, efc == 1 ? 0 : 1) << "Efc " << efc;
  }
}

TEST_F(RunEnd, TheRunsCoinsShowOnTheHudAndThenOnThePanel) {
  auto* counter = run.e.findWithTag(game::tags::kBody)->getComponent<game::Coins_Scripts>();
  counter->moedasAtual = 7;
  run.steps(1);
  EXPECT_EQ(text(ui::kHud, ui::kCoinsHud), "7");
  // Changed after the HUD was read, so a panel showing 7 would have taken its count too early.
  counter->moedasAtual = 9;
  fallOut();
  EXPECT_EQ(text(ui::kGameOverPanel, ui::kCoinsGameOver), "9");
}

TEST_F(RunEnd, NoNewBestTagWithoutBeatingTheBest) {
  fallOut();  // 0m: the first run sets a best of 0, which 0 does not beat
  // The label is there with empty text; a missing one would read "(no label ...)" and fail.
  EXPECT_EQ(text(ui::kGameOverPanel, ui::kNewBest), "");
  EXPECT_EQ(text(ui::kGameOverPanel, ui::kBestHeight), "Maior Altura :0m");
}

}  // namespace
