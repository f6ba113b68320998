// The world ranking end to end: the real game binary against the project's own server
// (altura-server, SQLite, a loopback port), driven by scripted taps and typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "game/replay/recorder.h"
#include "game/replay/verify.h"
#include "platform/net/http_client_factory.h"
#include "platform/services/json.h"
#include "platform/services/main_thread_queue.h"
#include "platform/storage/atomic_file.h"
#include "support/game_server.h"
#include "support/test_engine.h"

namespace {

struct Spot {
  long x, y;
};

// The game, headless, on `dataDir`, talking to `server`; its --print-ui listing.
std::string play(const std::string& dataDir, const std::string& server, const std::string& script, int frames) {
  const std::string scriptFile = dataDir + ".script";
  std::ofstream(scriptFile) << script;
  const std::string cmd = "ALTURA_SERVER_URL=" + server + " " + ALTURA_BINARY + " --headless --scene Menu --data-dir " +
                          dataDir + " --input " + scriptFile + " --frames " + std::to_string(frames) +
                          " --print-ui 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  if (p) pclose(p);
  return out;
}

std::map<std::string, Spot> buttons(const std::string& listing) {
  std::map<std::string, Spot> ui;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string word, name, action;
    long left, top, w, h;
    if (l >> word >> name >> action >> left >> top >> w >> h && word == "button") ui[name] = {left + w / 2, top + h / 2};
  }
  return ui;
}

std::vector<std::string> rows(const std::string& listing) {
  std::vector<std::string> out;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("row ", 0) == 0) out.push_back(line);
  return out;
}

std::string tap(long frame, const Spot& s) {
  return std::to_string(frame) + " tap " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
}

// One GET to the server, answered within a few seconds.
std::optional<eng::json::Value> get(const std::string& url) {
  eng::MainThreadQueue queue;
  auto client = eng::makeHttpClient(queue);
  std::optional<eng::HttpResponse> got;
  eng::HttpRequest r;
  r.url = url;
  client->send(r, [&](eng::HttpResponse a) { got = std::move(a); });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!got && std::chrono::steady_clock::now() < until) {
    queue.runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!got || got->status != 200) return std::nullopt;
  return eng::json::parse(got->body);
}

std::string keptLine(const std::string& dataDir, const std::string& key) {
  std::istringstream in(eng::readWholeFile(dataDir + "/online.txt").value_or(""));
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

struct OnlineEndToEnd : ::testing::Test {
  testsupport::TempDir dir;
  testsupport::GameServer server{dir.path() + "/server"};
  std::string game = dir.path() + "/game";
  std::map<std::string, Spot> menu, board;

  void SetUp() override {
    ASSERT_TRUE(server.start());
    std::filesystem::create_directories(game);
    // Where the buttons are: the menu, then the board over it.
    menu = buttons(play(game + "-probe", server.url(), "", 2));
    ASSERT_TRUE(menu.count("BotaoRanking"));
    board = buttons(play(game + "-probe", server.url(), tap(1, menu["BotaoRanking"]) + "2 network\n", 4));
    ASSERT_TRUE(board.count("BotaoNome"));
  }
};

TEST_F(OnlineEndToEnd, ThePlayerIsMadeOnceNamedAsTheServerAllowsAndKeptSecret) {
  // A name the server refuses keeps the panel open; one it takes closes it.
  std::string script = tap(1, menu["BotaoRanking"]) + "2 network\n3 network\n" + tap(4, board["BotaoNome"]) +
                       "6 text admin\n7 key Return down\n8 key Return up\n9 network\n";
  std::string listing = play(game, server.url(), script, 12);
  EXPECT_TRUE(buttons(listing).count("SalvarNome")) << listing;
  const std::string id = keptLine(game, "player");
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(keptLine(game, "name").empty());

  script = tap(1, menu["BotaoRanking"]) + "2 network\n" + tap(4, board["BotaoNome"]) +
           "6 text Ana Lú\n7 key Return down\n8 key Return up\n9 network\n";
  listing = play(game, server.url(), script, 12);
  EXPECT_FALSE(buttons(listing).count("SalvarNome")) << listing;
  EXPECT_TRUE(buttons(listing).count("BotaoNome"));
  EXPECT_EQ(keptLine(game, "player"), id);  // the same player on the second launch
  EXPECT_EQ(keptLine(game, "name"), "Ana Lú");
  auto seen = get(server.url() + "/v1/players/" + id);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->get("name")->word(), "Ana Lú");
  const std::string token = keptLine(game, "token");
  EXPECT_GE(token.size(), 20u);
  EXPECT_EQ(listing.find(token), std::string::npos);
}

TEST_F(OnlineEndToEnd, WithTheServerDownTheBoardSaysOfflineAndTheNextLookIsTheWorlds) {
  server.stop();
  const std::string script = tap(1, menu["BotaoRanking"]) + "2 network\n3 network\n";
  std::string listing = play(game, server.url(), script, 6);
  EXPECT_NE(listing.find("board all offline 0"), std::string::npos) << listing;
  EXPECT_TRUE(keptLine(game, "player").empty());
  ASSERT_TRUE(server.start());
  listing = play(game, server.url(), script, 6);
  EXPECT_NE(listing.find("board all online 0"), std::string::npos) << listing;
  EXPECT_FALSE(keptLine(game, "player").empty());
}

}  // namespace

namespace {

// Bot runs on `dataDir` against `server` (the game quits right after: what it queued is
// sent by the next launch). The beginner bot's runs end by themselves within the limit on
// these seeds; a run the limit cut off would not be sent at all.
// `best`: the highest of the runs, as the series printed them.
void botRuns(const std::string& dataDir, const std::string& server, int seed, int* best, int runs = 2) {
  const std::string cmd = "ALTURA_SERVER_URL=" + server + " " + ALTURA_BINARY + " --headless --beginner --runs " +
                          std::to_string(runs) + " --frames 6000 --seed " + std::to_string(seed) + " --data-dir " +
                          dataDir + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  ASSERT_EQ(p ? pclose(p) : -1, 0) << cmd;
  ASSERT_EQ(out.find("frame limit"), std::string::npos) << out;
  *best = -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (const auto at = line.find("height "); at != std::string::npos)
      *best = std::max(*best, std::atoi(line.c_str() + at + 7));
  ASSERT_GE(*best, 0) << out;
}

std::string lookAtBoard(const std::string& dataDir, const std::string& server, const Spot& trophy) {
  return play(dataDir, server, tap(1, trophy) + "2 network\n3 network\n4 network\n5 network\n6 network\n", 9);
}

// "row all RANK NAME HEIGHT mine|-" → the rows' ranks and heights, and which is the player's.
struct Seen {
  std::vector<std::pair<int, int>> rankHeight;
  int mine = -1;
};
Seen seen(const std::string& listing) {
  Seen s;
  for (const std::string& line : rows(listing)) {
    std::istringstream l(line);
    std::string word, board, name, mine;
    int rank = 0, height = 0;
    l >> word >> board >> rank >> name >> height >> mine;
    if (mine == "mine") s.mine = static_cast<int>(s.rankHeight.size());
    s.rankHeight.emplace_back(rank, height);
  }
  return s;
}

// From the bot's runs to the ranks on both players' screens: each run's replay is queued
// as the run ends, sent by the next launch, played again by the server and ranked.
TEST_F(OnlineEndToEnd, TwoPlayersBotRunsReachTheWorldBoardWithTheirRanksAndAnOfflineRunLater) {
  const std::string a = game + "-a", b = game + "-b";
  int bestA = 0, bestB = 0;
  botRuns(a, server.url(), 11, &bestA);
  botRuns(b, server.url(), 12, &bestB);
  ASSERT_NE(bestA, bestB);  // the seeds are chosen so: the ranks are then 1 and 2
  lookAtBoard(a, server.url(), menu["BotaoRanking"]);  // sends what a queued
  const std::string fromB = lookAtBoard(b, server.url(), menu["BotaoRanking"]);
  const std::string fromA = lookAtBoard(a, server.url(), menu["BotaoRanking"]);
  const Seen sa = seen(fromA), sb = seen(fromB);
  ASSERT_EQ(sa.rankHeight.size(), 2u) << fromA;
  ASSERT_EQ(sb.rankHeight.size(), 2u) << fromB;
  EXPECT_EQ(sa.rankHeight, sb.rankHeight);  // the same world board for both
  const std::vector<std::pair<int, int>> expected = {{1, std::max(bestA, bestB)}, {2, std::min(bestA, bestB)}};
  EXPECT_EQ(sa.rankHeight, expected) << fromA;
  ASSERT_GE(sa.mine, 0);
  ASSERT_GE(sb.mine, 0);
  // Each sees the other's row as well as their own, their own marked.
  EXPECT_EQ(sa.rankHeight[sa.mine].second, bestA);
  EXPECT_EQ(sb.rankHeight[sb.mine].second, bestB);

  // A row's play button downloads that run from the server into the replay viewer, which
  // offers to race it.
  Spot playIcon{-1, -1};
  {
    std::istringstream in(fromA);
    for (std::string line; std::getline(in, line);) {
      std::istringstream l(line);
      std::string word, name, action;
      long left, top, w, h;
      if (l >> word >> name >> action >> left >> top >> w >> h && action.rfind("PlacarOnline.Assistir(", 0) == 0) {
        playIcon = {left + w / 2, top + h / 2};
        break;
      }
    }
  }
  ASSERT_GE(playIcon.x, 0) << fromA;
  const std::string watching =
      play(a, server.url(), tap(1, menu["BotaoRanking"]) + "2 network\n3 network\n" + tap(4, playIcon) + "5 network\n6 network\n", 9);
  EXPECT_NE(watching.find("AssistirCorrida.Desafiar()"), std::string::npos) << watching;

  // A third player climbs while the server is down: the run waits, then appears.
  const std::string c = game + "-c";
  server.stop();
  int bestC = 0;
  botRuns(c, server.url(), 13, &bestC, 1);
  std::string listing = lookAtBoard(c, server.url(), menu["BotaoRanking"]);
  EXPECT_NE(listing.find("board all offline 1"), std::string::npos) << listing;
  ASSERT_TRUE(server.start());
  listing = lookAtBoard(c, server.url(), menu["BotaoRanking"]);
  EXPECT_NE(listing.find("board all online 0"), std::string::npos) << listing;
  const Seen sc = seen(listing);
  EXPECT_EQ(sc.rankHeight.size(), 3u) << listing;
  ASSERT_GE(sc.mine, 0) << listing;
  EXPECT_EQ(sc.rankHeight[sc.mine].second, bestC);
}

}  // namespace

namespace {

TEST_F(OnlineEndToEnd, TheDailyClimbIsTheServersLevelOfTheDayForBothPlayersAndGoesOnItsBoard) {
  auto daily = get(server.url() + "/v1/daily");
  ASSERT_TRUE(daily);
  const std::string expected = daily->get("date")->word() + " " + daily->get("seed")->word();
  ASSERT_TRUE(menu.count("BotaoDesafio"));
  // Both climb it, leaning to either side (the same climb twice would be one replay the
  // server gives to whoever sent it first): off the first platforms, soon a fall.
  std::vector<std::string> players;
  for (const auto& [who, tilt] : {std::pair{"-a", "0.3"}, std::pair{"-b", "-0.3"}}) {
    const std::string d = game + who;
    // The lean is held from before the climb comes up, whichever frame the day's seed lets it.
    play(d, server.url(), "0 tilt " + std::string(tilt) + "\n" + tap(1, menu["BotaoDesafio"]) + "2 network\n3 network\n",
         400);
    EXPECT_EQ(keptLine(d, "daily"), expected) << who;
    // The run was the day's level, recorded as the daily climb.
    const std::string replay = eng::readWholeFile(game::replay::replayDir(d) + "/000001.replay").value_or("");
    const auto info = game::replay::readInfo({reinterpret_cast<const std::uint8_t*>(replay.data()), replay.size()});
    ASSERT_TRUE(info) << who;
    EXPECT_TRUE(info->daily && !info->quit) << who << ": daily " << info->daily << ", left " << info->quit << " after "
                                            << info->frames << " frames";
    EXPECT_EQ(std::to_string(info->seed), daily->get("seed")->word()) << who;
    lookAtBoard(d, server.url(), menu["BotaoRanking"]);  // sends it
    players.push_back(keptLine(d, "player"));
  }
  auto board = get(server.url() + "/v1/boards/daily?top=10");
  ASSERT_TRUE(board);
  const eng::json::Value* rows = board->get("rows");
  ASSERT_TRUE(rows && rows->items.size() == 2u) << (rows ? rows->items.size() : 0);
  std::vector<std::string> ranked;
  for (const eng::json::Value& r : rows->items) ranked.push_back(r.get("player")->word());
  std::sort(ranked.begin(), ranked.end());
  std::sort(players.begin(), players.end());
  EXPECT_EQ(ranked, players);
}

}  // namespace
