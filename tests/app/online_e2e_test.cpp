// The world ranking end to end: the real game binary against the project's own server
// (altura-server, SQLite, a loopback port), driven by scripted taps and typing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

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
