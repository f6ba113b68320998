/*
 * Opens the leaderboard screen from the menu and reads its rows back by object name. The first
 * test reports scores once and then views them in both languages, closing the screen each time;
 * the second opens it twice on an empty board. A frame runs after each tap or opening, so the
 * checks see the settled screen.
 */
#include "game/services/leaderboard_screen.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/scenes/menu_panels.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

struct Screen : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override { game::registerScenes(e, {}); }
  void tap(const char* name) {
    ASSERT_TRUE(testsupport::tapButton(e, name)) << name;
    e.runFrame(1.0f / 60);
  }

  // Row and part are looked up by name, and a marker stands for whatever is missing, so an absent
  // record mark can be asserted like a text.
  std::string textOf(const std::string& row, const char* part) {
    eng::GameObject* r = e.find(row);
    for (std::size_t i = 0; r && i < r->childCount(); ++i)
      if (r->child(i)->name() == part)
        if (auto* l = r->child(i)->getComponent<eng::Label>()) return l->text;
    return "(none)";
  }
};

TEST_F(Screen, ListsTheTenBestWithDatesTheBestMarkedAndCloses) {
  for (int idioma : {0, 1}) {
    SCOPED_TRACE(idioma);
    e.prefs().setInt(game::prefs::kIdioma, idioma);
    eng::LocalLeaderboard& board = *e.services().localLeaderboard();
    // Reported only in the first pass, because the second uses the same engine and board;
    // repeating it would add duplicates.
    if (idioma == 0)
      for (int h = 1; h <= 12; ++h) board.reportScore(h * 10, "CgkIu7XK9ZsPEAIQAQ");
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    e.runFrame(1.0f / 60);
    tap(game::menu::kLeaderboardButton);
    ASSERT_NE(e.find(game::kLeaderboardScreen), nullptr);
    // Twelve scores from 10 to 120 are reported and the lowest two drop out: row 1 shows 120m and
    // row 10 shows 30m.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(textOf("Linha" + std::to_string(i), "Altura"), std::to_string(130 - i * 10) + "m");
    EXPECT_EQ(e.find("Linha11"), nullptr);
    EXPECT_NE(textOf("Linha1", "SeuRecorde"), "(none)");
    EXPECT_EQ(textOf("Linha2", "SeuRecorde"), "(none)");
    // The date layout follows the language: digits and slashes for 0, a short month name for 1.
    const std::regex date(idioma == 0 ? R"(\d\d/\d\d/\d{4})" : R"(\d\d [A-Z][a-z]{2} \d{4})");
    EXPECT_TRUE(std::regex_match(textOf("Linha3", "Data"), date)) << textOf("Linha3", "Data");
    tap(game::kLeaderboardClose);
    EXPECT_EQ(e.find(game::kLeaderboardScreen), nullptr);
  }
}

TEST_F(Screen, AnEmptyBoardSaysSoAndASecondTapOpensNoSecondScreen) {
  ASSERT_TRUE(e.loadSceneNow("Menu"));
  e.runFrame(1.0f / 60);
  e.services().leaderboard().showLeaderboard();
  e.services().leaderboard().showLeaderboard();
  e.runFrame(1.0f / 60);
  EXPECT_NE(e.find("SemAlturas"), nullptr);
  // A second screen would bring a second close button, and a menu still reachable underneath would
  // add its own.
  EXPECT_EQ(e.renderer().reachableButtons().size(), 1u);  // only its close button
}

}  // namespace
