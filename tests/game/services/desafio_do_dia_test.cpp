/*
 * Exercises the daily challenge from the menu button to the run, its board and its restart. Two
 * engines with different random seeds act as two players, so equal platform layouts can only come
 * from a shared daily seed. Tests that need a server install an online leaderboard with scripted
 * replies and a fixed clock before tapping the button; the others run without one. The daily run
 * in play is state shared by both engines, so the order in which they load runs matters.
 */
#include "game/services/desafio_do_dia.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/run/control_player.h"
#include "game/run/reset_button.h"
#include "game/run/tags.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "game/services/leaderboard_ids.h"
#include "platform/services/services.h"
#include "support/fake_http.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

using testsupport::answer;

// Where the platforms of a run's first screens stand, rounded to centimetres.
std::vector<std::pair<int, int>> level(eng::Engine& e) {
  std::vector<std::pair<int, int>> at;
  for (const char* tag : {game::tags::kPlat, game::tags::kPlat2})
    for (eng::GameObject* o : e.findAllWithTag(tag))
      at.emplace_back(static_cast<int>(o->position().x * 100), static_cast<int>(o->position().y * 100));
  // Sorted so that two levels compare equal whatever order the objects are found in.
  std::sort(at.begin(), at.end());
  return at;
}

struct Daily : ::testing::Test {
  // Two players: their engines' own random sources differ.
  testsupport::TestEngine a{1}, b{2};
  void SetUp() override {
    for (eng::Engine* e : {&a.engine, &b.engine}) {
      game::registerScenes(*e, {});
      ASSERT_TRUE(e->loadSceneNow("Menu"));
      e->runFrame(1.0f / 60);
    }
  }
  static void frames(eng::Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.runFrame(1.0f / 60);
  }
  // Must be called before the button is tapped. With up false each request gets status 0 and an
  // error text, as when no connection is made; otherwise only the daily route answers, and other
  // routes get a 404.
  static void toServer(eng::Engine& e, std::uint64_t seed, bool up = true) {
    auto h = std::make_unique<testsupport::FakeHttp>(e.services().mainThread());
    h->answer = [seed, up](const eng::HttpRequest& r) {
      if (!up) return answer(0, "", "the server cannot be reached");
      if (r.url.ends_with("/v1/daily"))
        return answer(200, R"({"date":"2026-12-25","seed":)" + std::to_string(seed) + "}");
      return answer(404, R"({"error":"no"})");
    };
    auto lb = std::make_unique<eng::OnlineLeaderboard>(e.dataDir(), "http://127.0.0.1:9", e.services().mainThread(),
                                                       std::move(h));
    // The clock stands at noon of the day named in the reply, so the server and the device agree
    // on the date.
    lb->setClock([] { return std::int64_t{1798200000}; });  // 2026-12-25 UTC
    e.services().setLeaderboard(std::move(lb));
  }
};

TEST_F(Daily, EveryPlayerClimbsTheSameLevelOfTheDay) {
  for (eng::Engine* e : {&a.engine, &b.engine}) {
    ASSERT_TRUE(testsupport::tapButton(*e, game::menu::kDailyButton));
    frames(*e, 3);
    ASSERT_EQ(e->scenes().active().name, "Jogo");
    ASSERT_TRUE(game::dailyRunInPlay());
  }
  // Two empty lists would also compare equal, so the level is first shown to have platforms.
  EXPECT_FALSE(level(a.engine).empty());
  EXPECT_EQ(level(a.engine), level(b.engine));
  // A run from the Play button is each player's own.
  for (eng::Engine* e : {&a.engine, &b.engine}) {
    // Loading the scene directly skips the daily button, and the earlier daily run must not carry
    // over into this one.
    ASSERT_TRUE(e->loadSceneNow("Jogo"));
    frames(*e, 3);
    EXPECT_FALSE(game::dailyRunInPlay());
  }
  EXPECT_NE(level(a.engine), level(b.engine));
}

TEST_F(Daily, TheServersSeedIsTheDaysAndWithoutItTheButtonSaysSo) {
  toServer(a.engine, 77);
  toServer(b.engine, 77, false);
  for (eng::Engine* e : {&a.engine, &b.engine}) {
    ASSERT_TRUE(testsupport::tapButton(*e, game::menu::kDailyButton));
    // The reply needs frames to arrive and be acted on. Player a moves on to the run, while b
    // stays in the menu with the failure written on the button.
    frames(*e, 4);
  }
  EXPECT_EQ(a.engine.scenes().active().name, "Jogo");
  EXPECT_EQ(game::dailyRunInPlay()->seed, 77u);  // the last engine to load a run was a's
  EXPECT_EQ(b.engine.scenes().active().name, "Menu");
  bool offline = false;
  if (eng::GameObject* button = b.engine.find(game::menu::kDailyButton))
    for (std::size_t i = 0; i < button->childCount(); ++i)
      if (auto* l = button->child(i)->getComponent<eng::Label>()) offline = offline || l->text == "Sem conexão";
  EXPECT_TRUE(offline);
}

TEST_F(Daily, ADailyRunGoesOnItsBoardAndTheButtonWearsACheck) {
  eng::Engine& e = a.engine;
  // False when the button or its mark is missing as well as when the mark is hidden, so the first
  // check holds for either way of not showing it.
  auto badge = [&] {
    eng::GameObject* button = e.find(game::menu::kDailyButton);
    for (std::size_t i = 0; button && i < button->childCount(); ++i)
      if (button->child(i)->name() == "Feito") return button->child(i)->activeSelf();
    return false;
  };
  EXPECT_FALSE(badge());
  ASSERT_TRUE(testsupport::tapButton(e, game::menu::kDailyButton));
  frames(e, 3);
  eng::GameObject* player = e.findWithTag(game::tags::kPlay);
  ASSERT_NE(player, nullptr);
  auto* control = player->getComponent<game::ControlPlayer>();
  // Ends the run by hand: the score is set before the flag, so it is in place when the following
  // frames handle the game over.
  control->topScore = 321;
  control->GameOver = true;
  frames(e, 2);
  const auto entries = e.services().localLeaderboard()->entries(game::kDailyLocalBoard);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].score, 321);
  // The menu is loaded afresh, so the check has to come from what was stored and not from the
  // earlier button.
  ASSERT_TRUE(e.loadSceneNow("Menu"));
  frames(e, 2);
  EXPECT_TRUE(badge());
}

TEST_F(Daily, RestartingTheDailyClimbClimbsItAgainUntilTheDayIsOver) {
  toServer(a.engine, 77);
  eng::Engine& e = a.engine;
  auto* online = e.services().onlineLeaderboard();
  ASSERT_NE(online, nullptr);
  ASSERT_TRUE(testsupport::tapButton(e, game::menu::kDailyButton));
  frames(e, 3);
  ASSERT_TRUE(game::dailyRunInPlay());
  // Taken before any restart, as the reference for both later comparisons.
  const auto daily = level(e);
  // Goes through the run canvas's own restart component, the path under test, instead of reloading
  // the scene directly.
  auto restart = [&] {
    e.find(game::runui::kCanvas)->getComponent<game::Reset_Button>()->RestartGame();
    frames(e, 3);
  };
  restart();
  ASSERT_TRUE(game::dailyRunInPlay());
  EXPECT_EQ(game::dailyRunInPlay()->seed, 77u);
  EXPECT_EQ(level(e), daily);
  // A full day later is noon of the next day. The daily run is not renewed then: the restart
  // becomes an ordinary run with a level of its own.
  online->setClock([] { return std::int64_t{1798200000 + 86400}; });  // past midnight
  restart();
  EXPECT_FALSE(game::dailyRunInPlay());
  EXPECT_NE(level(e), daily);
}

}  // namespace
