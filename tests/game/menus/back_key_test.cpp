/*
 * Sends the back key to the start menu with panels open, to the leaderboard, to a run and to the
 * screens between runs, and checks what each does with it. The fixture registers the game's scenes
 * on a test engine, opens one directly and feeds keys in as SDL events, so the whole path from
 * event to panel or scene change is exercised. Each helper that acts ends by running a frame,
 * because the checks look at the state after the game has reacted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "game/menus/chama_conf.h"
#include "game/run/control_player.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "game/services/leaderboard_screen.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/sdl/sdl_input.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

struct BackKey : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override { game::registerScenes(e, {}); }
  void open(const char* scene) {
    ASSERT_TRUE(e.loadSceneNow(scene));
    e.runFrame(1.0f / 60);
  }
  // Down and up both arrive before the frame runs, so the press has to count even though the key
  // is no longer held by then.
  void press(SDL_Scancode key = SDL_SCANCODE_ESCAPE) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = key;
    eng::handleSdlEvent(e.input(), k);
    k.type = SDL_KEYUP;
    eng::handleSdlEvent(e.input(), k);
    e.runFrame(1.0f / 60);
  }
  void tap(const char* name) {
    ASSERT_TRUE(testsupport::tapButton(e, name)) << name;
    e.runFrame(1.0f / 60);
  }

  bool shown(const char* name) { return e.find(name) != nullptr; }
};

TEST_F(BackKey, OnTheStartMenuItClosesTheTopPanelFirstThenSavesAndQuits) {
  using namespace game::menu;
  open("Menu");
  tap(kSettingsButton);
  // Opened through the component so that both panels are up together and the closing order can be
  // seen.
  e.find(kSettingsKeeper)->getComponent<game::ChamaConf>()->ChamarSocial();
  e.runFrame(1.0f / 60);
  ASSERT_TRUE(shown(kSettingsPanel) && shown(kSocialPanel));
  press();
  EXPECT_TRUE(shown(kSettingsPanel) && !shown(kSocialPanel));
  EXPECT_FALSE(e.quitRequested());
  press(SDL_SCANCODE_AC_BACK);  // the phone's back button
  EXPECT_FALSE(shown(kSettingsPanel));
  EXPECT_FALSE(e.quitRequested());
  // Leaves an unsaved change behind, so that clean preferences after the quit show that they were
  // saved.
  e.prefs().setInt("Idioma", 1);
  press();
  EXPECT_TRUE(e.quitRequested());
  EXPECT_FALSE(e.prefs().dirty());
}

TEST_F(BackKey, TheLeaderboardScreenTakesItBeforeTheMenu) {
  open("Menu");
  tap(game::menu::kLeaderboardButton);
  ASSERT_TRUE(shown(game::kLeaderboardScreen));
  press();
  e.runFrame(1.0f / 60);
  EXPECT_FALSE(shown(game::kLeaderboardScreen));
  EXPECT_FALSE(e.quitRequested());
}

TEST_F(BackKey, InTheRunItPausesResumesAndLeavesOnceTheRunIsOver) {
  open("Jogo");
  press();
  EXPECT_EQ(e.clock().timeScale(), 0.0f);
  EXPECT_TRUE(shown(game::runui::kPausePanel));
  press();
  EXPECT_EQ(e.clock().timeScale(), 1.0f);
  EXPECT_FALSE(shown(game::runui::kPausePanel));
  // Ends the run by hand, then gives the game a frame to notice before the key comes.
  e.findWithTag("Play")->getComponent<game::ControlPlayer>()->GameOver = true;
  e.runFrame(1.0f / 60);
  press();
  e.runFrame(1.0f / 60);
  EXPECT_EQ(e.scenes().active().name, "Menu");
}

TEST_F(BackKey, OnTheScreensBetweenRunsItDoesWhatTheBackButtonDoes) {
  const struct {
    const char* from;
    // LojaRubis leads to Loja, so going straight to the menu from everywhere would fail here.
    const char* to;
  } cases[] = {{"Loja", "Menu"}, {"LojaRubis", "Loja"}, {"Cenario", "Menu"}, {"Missoes", "Menu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    if (!e.scenes().has(c.from)) continue;  // a screen not built yet
    open(c.from);
    press();
    e.runFrame(1.0f / 60);
    EXPECT_EQ(e.scenes().active().name, c.to);
  }
}

}  // namespace
