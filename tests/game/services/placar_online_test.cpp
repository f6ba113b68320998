/*
 * Drives the world leaderboard screen inside a whole test engine by taps, keys and frames, and
 * checks the rows, status line, play buttons and name panel it shows. SetUp puts an
 * OnlineLeaderboard over a FakeHttp into the engine's services, and server() answers the requests
 * by URL and by the fixture's fields. Tests set those fields, such as serverUp or secondReplay,
 * before they open the board from the menu. A tap and its answer need some frames to show, so the
 * checks follow tap() or frames().
 */
#include "game/services/placar_online.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "game/scenes/menu_panels.h"
#include "game/scenes/scene_list.h"
#include "game/services/leaderboard_ids.h"
#include "game/services/leaderboard_screen.h"
#include "game/services/nome_jogador.h"
#include "game/replay/recorder.h"
#include "game/replay/viewer.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "platform/services/services.h"
#include "platform/render/renderer.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/prefs.h"
#include "support/fake_http.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

using eng::HttpRequest;
using testsupport::answer;

constexpr std::int64_t kNoon = 1766577600;  // 2025-12-24 12:00 UTC, a Wednesday

// `e` refers into `t`, so `t` has to stay declared first. `http` and `online` are borrowed: after
// SetUp the engine's services own both objects, and the pointers hold only as long as that
// leaderboard stays installed.
struct WorldBoard : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  testsupport::FakeHttp* http = nullptr;
  eng::OnlineLeaderboard* online = nullptr;
  std::int64_t clock = kNoon;
  bool serverUp = true;
  // server() looks for this text in the raw body of a name request and answers 400 on a match. An
  // empty string would match every body and refuse every name.
  std::string refuseNames = "Bobo";
  // Replay number of Bia's row, pasted into the JSON without quotes, so it has to be text that
  // JSON reads as a number or null.
  std::string secondReplay = "56";
  // A file that cannot be read gives an empty string here instead of an error, so a test that
  // plays the run asserts first that there are bytes.
  std::string replayBytes =
      eng::readWholeFile(std::string(ALTURA_SOURCE_DIR) + "/tests/data/replays/deep-sea-fall.replay").value_or("");

  eng::HttpResponse server(const HttpRequest& r) {
    if (!serverUp) return answer(0, "", "the server cannot be reached");
    if (r.url.ends_with("/v1/players")) return answer(201, R"({"id":"me","token":"t"})");
    if (r.url.ends_with("/v1/players/me/name")) {
      if (r.body.find(refuseNames) != std::string::npos) return answer(400, R"({"error":"Esse nome não é permitido."})");
      return answer(200, r.body);
    }
    // Tested before the general boards branch, since a URL holding both parts would otherwise get
    // the top rows in place of the player's own neighbourhood.
    if (r.url.find("around=me") != std::string::npos)
      return answer(200, R"({"rows":[{"rank":57,"player":"p8","name":"Zeca","height":410,"date":"d","replay":null},
        {"rank":58,"player":"me","name":"","height":400,"date":"d","replay":58}]})");
    // 55: a run; 56: one the server no longer has; 57: bytes that are no replay; 58: out of reach.
    if (r.url.ends_with("/v1/replays/55")) return answer(200, replayBytes);
    if (r.url.ends_with("/v1/replays/56")) return answer(404, R"({"error":"unknown replay","error_pt":"replay desconhecido"})");
    if (r.url.ends_with("/v1/replays/57")) return answer(200, "not a replay at all");
    if (r.url.ends_with("/v1/replays/58")) return answer(0, "", "timed out");
    if (r.url.find("/v1/boards/") != std::string::npos) {
      // Skips the 11 characters of "/v1/boards/" and keeps three of the board's name, so the
      // leader's name tells which board was asked for: "all" gives "Ana all", "week" gives "Ana
      // wee".
      const std::string board = r.url.substr(r.url.find("/v1/boards/") + 11, 3);
      return answer(200, R"({"rows":[{"rank":1,"player":"p1","name":"Ana )" + board +
                             R"(","height":9000,"date":"d","replay":55},
        {"rank":2,"player":"p2","name":"Bia","height":8000,"date":"d","replay":)" + secondReplay + "}]}");
    }
    return answer(404, R"({"error":"no"})");
  }

  void SetUp() override {
    game::registerScenes(e, {});
    auto h = std::make_unique<testsupport::FakeHttp>(e.services().mainThread());
    // Taken before the move below, which leaves `h` empty; tests use this pointer to hold answers
    // back or replace them.
    http = h.get();
    http->answer = [this](const HttpRequest& r) { return server(r); };
    auto lb = std::make_unique<eng::OnlineLeaderboard>(e.dataDir(), "http://127.0.0.1:9", e.services().mainThread(),
                                                       std::move(h));
    lb->setClock([this] { return clock; });
    online = lb.get();
    e.services().setLeaderboard(std::move(lb));
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    e.runFrame(1.0f / 60);
  }
  void frames(int n = 4) {
    for (int i = 0; i < n; ++i) e.runFrame(1.0f / 60);
  }
  // A fatal assertion leaves only this helper, so after a missed button the test runs on, and the
  // printed name shows which tap failed.
  void tap(const char* name) {
    ASSERT_TRUE(testsupport::tapButton(e, name)) << name;
    frames();
  }
  // Empty both when the board is closed and when it lists nothing, so callers check the size
  // before they index.
  std::vector<std::string> rows() {
    eng::GameObject* s = e.find(game::kWorldBoardScreen);
    return s ? s->getComponent<game::PlacarOnline>()->listed() : std::vector<std::string>{};
  }
  // A missing object gives "(none)", which lets a text comparison also prove that a label is gone.
  std::string text(const char* object) {
    eng::GameObject* o = e.find(object);
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "(none)";
  }
  std::string status() {
    eng::GameObject* s = e.find("Situacao");
    return s ? s->getComponent<eng::Label>()->text : "(none)";
  }
};

// The list joins two answers: ranks 1 and 2 from the top of the board, then 57 and 58 from around
// the player. The row of player "me" ends in "mine", its empty name is shown as "Anônimo", and
// spaces in names come out as underscores.
TEST_F(WorldBoard, TheTrophyShowsTheTopAndThePlayersOwnRowOnEachTab) {
  tap(game::menu::kLeaderboardButton);
  ASSERT_NE(e.find(game::kWorldBoardScreen), nullptr);
  EXPECT_EQ(rows(), (std::vector<std::string>{"row all 1 Ana_all 9000 -", "row all 2 Bia 8000 -",
                                               "row all 57 Zeca 410 -", "row all 58 Anônimo 400 mine"}));
  struct Tab {
    const char* button;
    const char* board;
  };
  // "all" comes last because the board opens on it; this way every step changes the tab, the
  // return to the first one included.
  for (const Tab& tab : {Tab{"AbaHoje", "day"}, Tab{"AbaSemana", "week"}, Tab{"AbaDesafio", "daily"},
                         Tab{"AbaSempre", "all"}}) {
    tap(tab.button);
    ASSERT_FALSE(rows().empty()) << tab.board;
    EXPECT_EQ(rows()[0], std::string("row ") + tab.board + " 1 Ana_" + std::string(tab.board).substr(0, 3) + " 9000 -");
    EXPECT_EQ(rows().back().substr(rows().back().size() - 4), "mine");
  }
  // Back closes it, before the menu's own back.
  e.input().setTextEntry(false);
  tap(game::kLeaderboardClose);
  EXPECT_EQ(e.find(game::kWorldBoardScreen), nullptr);
  EXPECT_FALSE(e.quitRequested());
}

// The play buttons of the world's rows: which rows have one, and what a tap on each does.
TEST_F(WorldBoard, ARowsPlayButtonDownloadsItsRunIntoTheViewerOrSaysWhyNot) {
  tap(game::menu::kLeaderboardButton);
  frames();
  // Reads the buttons that can be reached at this moment, in row order. The number in each action
  // is the replay's, not the rank: Zeca has rank 57 but a null replay and so no button.
  auto playButtons = [&] {
    std::vector<eng::Renderer::ShownButton> out;
    for (const auto& b : e.renderer().reachableButtons())
      if (b.button->action.rfind("PlacarOnline.Assistir(", 0) == 0) out.push_back(b);
    return out;
  };
  std::vector<std::string> actions;
  for (const auto& b : playButtons()) actions.push_back(b.button->action);
  // Zeca's run has no replay on the server: no button on that row.
  EXPECT_EQ(actions, (std::vector<std::string>{"PlacarOnline.Assistir(55)", "PlacarOnline.Assistir(56)",
                                                "PlacarOnline.Assistir(58)"}));
  ASSERT_FALSE(replayBytes.empty());

  struct Case {
    std::size_t button;  // in the order above
    bool opens;
    const char* says;    // on the status line afterwards
  };
  const Case cases[] = {
      {0, true, ""},
      {1, false, "Não deu para abrir a corrida: replay desconhecido"},
      {2, false, "Não deu para abrir a corrida: sem conexão"},
  };
  for (const Case& c : cases) {
    // Fetched anew for each case, because the board has been redrawn and the viewer may have
    // opened and closed since the last one.
    const auto buttons = playButtons();
    ASSERT_GT(buttons.size(), c.button);
    const std::string action = buttons[c.button].button->action;
    // Without the hold the answer could arrive within the two frames below, and the downloading
    // message would be gone before it is checked.
    http->hold = true;  // the download takes its time
    e.renderer().pointerDown(0, buttons[c.button].center);
    e.renderer().pointerUp(0, buttons[c.button].center);
    frames(2);
    EXPECT_EQ(status().rfind("Baixando a corrida…", 0), 0u) << action << ": " << status();
    http->hold = false;
    http->release();
    frames();
    EXPECT_EQ(game::replay::viewerOpen(e), c.opens) << action;
    EXPECT_NE(e.find(game::kWorldBoardScreen), nullptr) << action;
    if (*c.says) {
      EXPECT_EQ(status().rfind(c.says, 0), 0u) << action << ": " << status();
    }
    if (c.opens) {
      EXPECT_EQ(status().find("Baixando"), std::string::npos) << status();
      // The back key closes the viewer first, then the board.
      e.input().pressBack();
      // With the viewer closed again, the board's buttons can be reached for the next case.
      frames();
      EXPECT_FALSE(game::replay::viewerOpen(e));
      EXPECT_NE(e.find(game::kWorldBoardScreen), nullptr);
    }
  }
}

// Bytes that are no replay open nothing and say so; the keys reach the play buttons.
TEST_F(WorldBoard, TheRingReachesAPlayButtonAndARefusedFileSaysWhy) {
  secondReplay = "57";
  tap(game::menu::kLeaderboardButton);
  frames();
  const eng::Button* focused = nullptr;
  // Thirty steps bound the search. If the ring misses the button, the loop ends with the focus
  // elsewhere or nowhere, which the two assertions below tell apart.
  for (int i = 0; i < 30; ++i) {
    e.input().moveFocus(eng::Input::FocusMove::Next);
    e.runFrame(1.0f / 60);
    focused = e.renderer().focusedButton();
    if (focused && focused->action == "PlacarOnline.Assistir(57)") break;
  }
  ASSERT_NE(focused, nullptr);
  ASSERT_EQ(focused->action, "PlacarOnline.Assistir(57)");
  e.input().pressAccept(true);
  e.runFrame(1.0f / 60);
  e.input().pressAccept(false);
  frames(6);
  EXPECT_FALSE(game::replay::viewerOpen(e));
  EXPECT_EQ(status().rfind("Não deu para abrir a corrida: arquivo ilegível", 0), 0u) << status();
}

// Seen from kNoon, the runs date from 30 days, one day and one hour before. All three count on the
// first tab, the last two since Monday, and only the 120 today.
TEST_F(WorldBoard, OfflineItSaysSoAndShowsThisDevicesHeightsForTheTab) {
  serverUp = false;
  eng::LocalLeaderboard& local = online->local();
  const std::string board = game::QuillanServices::leaderboard_ranking();
  struct Run {
    std::int64_t when;
    int height;
  };
  for (const Run& r : {Run{kNoon - 30 * 86400, 900}, Run{kNoon - 86400, 500}, Run{kNoon - 3600, 120}}) {
    // The time is captured by value because the clock outlives the loop's `r`; each score is thus
    // filed under its own moment.
    local.setClock([w = r.when] { return w; });
    local.reportScore(r.height, board);
  }
  // The second pass again finds three rows right after opening, although the first ended on the
  // challenge tab: a reopened board starts from the first tab.
  for (int idioma : {0, 1}) {
    e.prefs().setInt(game::prefs::kIdioma, idioma);
    tap(game::menu::kLeaderboardButton);
    EXPECT_EQ(status(), idioma == 0 ? "Sem conexão. Suas alturas neste aparelho:" : "Offline. Your heights on this device:");
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[0].rfind("row local 1 ", 0), 0u);
    // Only the start and the last six characters are compared, which leaves the text between them
    // open.
    EXPECT_EQ(rows()[0].substr(rows()[0].size() - 6), " 900 -");
    EXPECT_EQ(rows()[2].substr(rows()[2].size() - 6), " 120 -");
    tap("AbaHoje");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].substr(rows()[0].size() - 6), " 120 -");
    tap("AbaSemana");  // Monday the 22nd on
    EXPECT_EQ(rows().size(), 2u);
    tap("AbaDesafio");
    EXPECT_TRUE(rows().empty());
    EXPECT_NE(e.find("SemAlturas"), nullptr);
    tap(game::kLeaderboardClose);
  }
  // The network comes back: the next look is the world's.
  serverUp = true;
  tap(game::menu::kLeaderboardButton);
  EXPECT_EQ(rows().front(), "row all 1 Ana_all 9000 -");
  EXPECT_EQ(status(), "");
}

// Offline, the device's own rows whose runs have their replays kept play them in the viewer;
// the other rows have no play button.
TEST_F(WorldBoard, OfflineTheOwnRowsWithAKeptReplayPlayIt) {
  serverUp = false;
  const std::string kept = game::replay::replayDir(e.dataDir()) + "/000001.replay";
  std::filesystem::create_directories(game::replay::replayDir(e.dataDir()));
  ASSERT_TRUE(eng::writeFileAtomically(kept, replayBytes, false));
  const auto now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  // Both clocks leave kNoon for the real time, so the reported runs and the replay file just
  // written carry about the same time.
  clock = now();
  eng::LocalLeaderboard& local = online->local();
  local.setClock(now);
  local.reportScore(5, game::QuillanServices::leaderboard_ranking());   // the kept run's height
  local.reportScore(40, game::QuillanServices::leaderboard_ranking());  // a run with no replay kept
  tap(game::menu::kLeaderboardButton);
  ASSERT_EQ(rows().size(), 2u);
  std::vector<std::string> plays;
  for (const auto& b : e.renderer().reachableButtons())
    if (b.button->gameObject().name() == "Assistir") plays.push_back(b.button->action);
  EXPECT_EQ(plays, (std::vector<std::string>{"AssistirArquivo.Assistir(000001.replay)"}));
  tap("Assistir");
  EXPECT_TRUE(game::replay::viewerOpen(e));
}

TEST_F(WorldBoard, RunsWaitingAndRunsRefusedAreTold) {
  serverUp = false;
  // With the server out of reach the runs stay queued, and the status line counts them.
  online->queueRun("replay one");
  online->queueRun("replay two");
  tap(game::menu::kLeaderboardButton);
  EXPECT_NE(status().find("2 corridas esperando a rede"), std::string::npos) << status();
  tap(game::kLeaderboardClose);
  serverUp = true;
  // Only the upload of runs is answered differently; everything else still goes through server(),
  // which is why serverUp has to be true by now.
  http->answer = [this](const HttpRequest& r) {
    if (r.url.ends_with("/v1/runs")) return answer(422, R"({"error":"o replay não reproduz a altura"})");
    return server(r);
  };
  tap(game::menu::kLeaderboardButton);
  // More frames than usual, as both queued runs have to be sent and answered.
  frames(10);
  EXPECT_NE(status().find("Corrida recusada: o replay não reproduz a altura"), std::string::npos) << status();
  // A refusal is final: unlike a failed connection, it takes the run out of the queue.
  EXPECT_EQ(online->waitingRuns(), 0u);
}

TEST_F(WorldBoard, ANameIsTypedOrTappedAndTheServersRefusalShownAsItSays) {
  tap(game::menu::kLeaderboardButton);
  tap("BotaoNome");
  ASSERT_NE(e.find(game::kNameEntryScreen), nullptr);
  EXPECT_TRUE(e.input().textEntry());
  // The panel opens in capitals, so "B" goes in first, the shift key turns to small letters for
  // "o", and typed text adds "bo". The bar in the expected text is the cursor.
  tap("TeclaB");
  tap("TeclaMaiusculas");
  tap("TeclaO");
  e.input().typeText("bo");
  frames();
  EXPECT_EQ(text("TextoNome"), "Bobo|");
  tap("SalvarNome");
  EXPECT_EQ(text("Aviso"), "Esse nome não é permitido.");
  ASSERT_NE(e.find(game::kNameEntryScreen), nullptr);
  // One press for each letter of "Bobo", which the refusal left in the field.
  for (int i = 0; i < 4; ++i) tap("TeclaApagar");
  e.input().typeText("Ana Lú");
  frames();
  tap("SalvarNome");
  EXPECT_EQ(e.find(game::kNameEntryScreen), nullptr);
  EXPECT_FALSE(e.input().textEntry());
  EXPECT_EQ(online->displayName(), "Ana Lú");
  EXPECT_EQ(text("TextoNome"), "(none)");
  // The server still sends an empty name for this row, so the name shown comes from the one just
  // saved on the device.
  EXPECT_EQ(rows().back(), "row all 58 Ana_Lú 400 mine");
}

// Each press closes a single layer, and neither reaches the menu, where back could ask to quit.
TEST_F(WorldBoard, TheBackKeyClosesTheNamePanelFirstThenTheBoard) {
  tap(game::menu::kLeaderboardButton);
  tap("BotaoNome");
  e.input().pressBack();
  frames(2);
  EXPECT_EQ(e.find(game::kNameEntryScreen), nullptr);
  EXPECT_NE(e.find(game::kWorldBoardScreen), nullptr);
  e.input().pressBack();
  frames(2);
  EXPECT_EQ(e.find(game::kWorldBoardScreen), nullptr);
  EXPECT_FALSE(e.quitRequested());
}

}  // namespace
