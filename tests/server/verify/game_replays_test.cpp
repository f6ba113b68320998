// The server's verifier is the game's own simulation: the golden replays play to the ends
// they record, and files changed by hand are refused by kind, through the HTTP API as well.
#include "server/verify/verifier.h"

#include "game/replay/replay_file.h"
#include "support/pg_cluster.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

using namespace altura::server;
using namespace servertest;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kDir = std::string(ALTURA_SOURCE_DIR) + "/tests/data/replays/";

std::string golden(const std::string& name) { return slurp(kDir + name); }

// The span points into the string and owns nothing, so the string has to stay alive while the span
// is in use. The tests keep each file in a named variable or a table row for that reason.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A golden replay decoded, changed, and written again as a sound file (check sum and all).
std::string changed(const std::string& file, const std::function<void(game::replay::ReplayFile&)>& edit) {
  auto parsed = game::replay::decode(bytesOf(file));
  // EXPECT only records a failure and carries on, so the check below returns an empty string
  // rather than editing a file that did not decode.
  EXPECT_TRUE(parsed.file) << parsed.error;
  if (!parsed.file) return {};
  edit(*parsed.file);
  auto out = game::replay::encode(*parsed.file);
  return std::string(out.begin(), out.end());
}

struct Expected {
  std::int64_t height = 0, coins = 0;
  std::string hash;
};

// Reads the table of golden results into a map keyed by file name, which also fixes the order in
// which the tests visit the files. If a name comes twice, the later line wins.
std::map<std::string, Expected> expectedEnds() {
  std::map<std::string, Expected> out;
  std::ifstream in(kDir + "expected.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    std::string name, h, c, x;
    Expected e;
    // A line is seven words: the name, then a label before each of height, coins and hash. The
    // labels are read and dropped, so "f w 120 w 3 w 00ff" gives height 120, coins 3 and hash
    // "00ff". A line with a word missing, or a number that does not parse, adds no entry.
    if (s >> name >> h >> e.height >> c >> e.coins >> x >> e.hash) out[name] = e;
  }
  return out;
}

// Sixteen lower-case digits with leading zeros, so 255 becomes "00000000000000ff" and can be
// compared as text with the hash in the table. Sixteen digits and the terminator fit in the
// buffer.
std::string hex(std::uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

// Each file goes through inspect() and then verify(), and the verdict is held against the table's
// height, coins and state hash.
TEST(GameVerifier, GoldenReplaysPlayToTheEndsTheyRecord) {
  auto v = gameVerifier();
  ASSERT_TRUE(v->available());
  auto ends = expectedEnds();
  // An unreadable table comes back as an empty map, and the loop below would then pass without
  // checking a single file.
  ASSERT_GE(ends.size(), 2u);
  for (auto& [name, want] : ends) {
    auto bytes = golden(name);
    auto info = v->inspect(bytesOf(bytes));
    EXPECT_EQ(info.refusal, Refusal::None) << name << ": " << info.error;
    auto verdict = v->verify(bytesOf(bytes));
    ASSERT_TRUE(verdict.ok()) << name << ": " << verdict.error;
    EXPECT_EQ(verdict.height, want.height) << name;
    EXPECT_EQ(verdict.coins, want.coins) << name;
    EXPECT_EQ(hex(verdict.stateHash), want.hash) << name;
    // Both calls have to report the same seed for the same bytes.
    EXPECT_EQ(verdict.seed, info.seed);
  }
}

// Two sorts of damage are tried. Edits made through changed() are encoded again, so a false result
// or seed has to be caught by playing the run; cuts and flipped bits are made on the raw bytes and
// have to be caught while reading the file.
TEST(GameVerifier, FilesChangedByHandAreRefusedByKind) {
  auto v = gameVerifier();
  const std::string file = golden("tilt-bot.replay");
  struct Case {
    const char* what;
    std::string bytes;
    Refusal want;
  } cases[] = {
      {"a higher height written in", changed(file, [](auto& f) { f.result.height += 1000; }), Refusal::DoesNotReproduce},
      {"more coins written in", changed(file, [](auto& f) { f.result.coins += 50; }), Refusal::DoesNotReproduce},
      {"another seed", changed(file, [](auto& f) { f.start.seed ^= 1; }), Refusal::DoesNotReproduce},
      {"frames cut off the end", changed(file, [](auto& f) { f.frames = f.frames / 2; }), Refusal::Malformed},
      {"a later version", changed(file, [](auto& f) { f.version = game::replay::kFormatVersion + 1; }),
       Refusal::UnknownVersion},
      {"truncated", file.substr(0, file.size() / 2), Refusal::Malformed},
      {"one byte changed", [&] {
         // XOR with 0x20 flips one bit, so the byte differs from the old one whatever its value
         // was.
         std::string b = file;
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x20);
         return b;
       }(), Refusal::Malformed},
      {"empty", "", Refusal::Malformed},
      {"not a replay", std::string(300, 'A'), Refusal::Malformed},
      {"too large", file + std::string(game::replay::kMaxFileBytes, '\0'), Refusal::TooLarge},
  };
  // A refusal needs the right kind and also a message, so an empty error text fails the case.
  for (auto& c : cases) {
    auto verdict = v->verify(bytesOf(c.bytes));
    EXPECT_FALSE(verdict.ok()) << c.what;
    EXPECT_EQ(verdict.refusal, c.want) << c.what << ": " << verdict.error;
    EXPECT_FALSE(verdict.error.empty()) << c.what;
  }
}

namespace {

// Runs once for each database backend. The server in the test body borrows the verifier and keeps
// its database under the directory; as a local of the body it is destroyed before these members
// are.
class RealReplays : public ::testing::TestWithParam<Backend> {
 protected:
  TempDir dir;
  std::unique_ptr<Verifier> verifier = gameVerifier();
};

}  // namespace

TEST_P(RealReplays, SubmittedGoldenReplaysAreRankedForgeriesNever) {
  InProcessServer server(testOptions(freshDatabase(GetParam(), dir.path())), *verifier);
  Api api(server.port());
  auto [ana, anaToken] = api.newPlayer();
  auto [bia, biaToken] = api.newPlayer();
  api.put("/v1/players/me/name", R"({"name": "Ana"})", anaToken);
  // The golden replays by the height they reach: ana sends the highest and the lowest, bia the second.
  std::vector<std::pair<std::int64_t, std::string>> byHeight;
  for (auto& [name, e] : expectedEnds()) byHeight.emplace_back(e.height, name);
  // Sorting through reverse iterators puts the greatest height first; equal heights fall back to
  // the name, also descending.
  std::sort(byHeight.rbegin(), byHeight.rend());
  // With three entries the first, the second and the last are different files, so no upload below
  // repeats an earlier one by accident.
  ASSERT_GE(byHeight.size(), 3u);
  // A tie at the top would leave the expected ranks 1 and 2 undecided.
  ASSERT_GT(byHeight[0].first, byHeight[1].first);
  const std::int64_t best = byHeight[0].first, second = byHeight[1].first;
  const std::string tilt = golden(byHeight[0].second), arrows = golden(byHeight[1].second),
                    fall = golden(byHeight.back().second);

  auto a = api.post("/v1/runs", tilt, anaToken);
  ASSERT_EQ(a.status, 201) << a.body;
  EXPECT_EQ(a.json["height"], best);
  EXPECT_EQ(a.json["rank"], 1);
  auto b = api.post("/v1/runs", arrows, biaToken);
  ASSERT_EQ(b.status, 201) << b.body;
  EXPECT_EQ(b.json["height"], second);
  EXPECT_EQ(b.json["rank"], 2);
  // A run below the player's best is still accepted with 201, but it reports no improvement and
  // the best stays where it was.
  auto low = api.post("/v1/runs", fall, anaToken);
  ASSERT_EQ(low.status, 201) << low.body;
  EXPECT_EQ(low.json["improved"], false);
  EXPECT_EQ(low.json["best"], best);

  struct Forgery {
    const char* what;
    std::string bytes;
    int status;
    const char* code;
  } forged[] = {
      {"edited to a higher height", changed(arrows, [](auto& f) { f.result.height = 9000; }), 422, "does_not_reproduce"},
      {"truncated", arrows.substr(0, arrows.size() - 9), 400, "malformed"},
      {"another version's", changed(arrows, [](auto& f) { f.version = game::replay::kFormatVersion + 1; }), 422,
       "unknown_version"},
  };
  // All of these are sent as bia, whose best is still the second height; the board checks further
  // down would show it if one of them had counted.
  for (auto& f : forged) {
    auto r = api.post("/v1/runs", f.bytes, biaToken);
    EXPECT_EQ(r.status, f.status) << f.what << ": " << r.body;
    EXPECT_EQ(r.json["code"], f.code) << f.what;
    EXPECT_TRUE(r.json["error"].is_string());
  }
  EXPECT_EQ(api.post("/v1/runs", tilt, biaToken).status, 409) << "ana's climb sent as bia's";

  // Ana has two accepted runs but takes one row, so each board holds two rows, one per player.
  for (const char* board : {"all", "week", "day"}) {
    auto top = api.get(std::string("/v1/boards/") + board + "?top=10");
    ASSERT_EQ(top.json["rows"].size(), 2u) << board;
    EXPECT_EQ(top.json["rows"][0]["name"], "Ana");
    EXPECT_EQ(top.json["rows"][0]["height"], best);
    EXPECT_EQ(top.json["rows"][1]["height"], second);
    // A window of one neighbour on either side of bia, who is last: ana's row comes first and
    // bia's is at index 1, with rank 2.
    auto win = api.get(std::string("/v1/boards/") + board + "?around=" + std::to_string(bia) + "&n=1");
    ASSERT_EQ(win.json["rows"].size(), 2u);
    EXPECT_EQ(win.json["rows"][1]["rank"], 2);
  }
  auto id = api.get("/v1/boards/all").json["rows"][0]["replay"].get<std::int64_t>();
  auto replay = api.get("/v1/replays/" + std::to_string(id));
  EXPECT_EQ(replay.body, tilt) << "the listed replay is the file that was played";
  // Of the three forgeries only the edited height is refused under this label, hence the count of
  // 1.
  auto m = api.get("/metrics").body;
  EXPECT_NE(m.find("altura_verifications_total{result=\"does_not_reproduce\"} 1"), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(Backends, RealReplays, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

// Several players send a run each to a child server that is killed in the middle. A second server
// on the same data directory must then show each run that was answered with 201.
TEST(ServerProcess, KilledMidSubmissionItKeepsEveryRunItAcknowledged) {
  TempDir d;
  // Both servers get the same arguments, and the shared data directory is what carries the runs
  // over. Port 0 lets each one take a free port, so the port is asked for again after the restart.
  std::vector<std::string> args = {"--port", "0", "--data-dir", d.path() + "/data", "--workers", "1", "--rate", "0",
                                   "--players-per-hour", "0", "--runs-per-hour", "0"};
  std::vector<std::string> files;
  for (auto& [name, e] : expectedEnds()) files.push_back(name);
  std::vector<std::pair<std::int64_t, std::int64_t>> acknowledged;  // player, height
  std::mutex m;
  {
    ChildServer s(d.path(), args);
    ASSERT_TRUE(s.waitReady()) << s.output();
    std::vector<std::thread> senders;
    // Counts answers of every status, failures included, and is atomic because all the sender
    // threads raise it while the main thread reads it.
    std::atomic<int> answered{0};
    for (const auto& name : files) {
      senders.emplace_back([&, name] {
        Api api(s.port());
        auto [id, token] = api.newPlayer();
        auto r = api.post("/v1/runs", golden(name), token);
        // Only a 201 is a promise to keep; a request cut off by the kill is left out of the list.
        if (r.status == 201) {
          std::lock_guard lock(m);
          acknowledged.emplace_back(id, r.json["height"].get<std::int64_t>());
        }
        ++answered;
      });
    }
    // One worker: the runs are played one after another. Kill once one is answered and
    // another is being played.
    Api probe(s.port());
    // Bounded at 2000 rounds with a 2 ms pause, so at least 4 seconds if the moment does not come.
    // The second break ends the wait once every run is answered, since none would be left to
    // interrupt.
    for (int i = 0; i < 2000; ++i) {
      if (answered >= 1 && probe.get("/metrics").body.find("altura_verify_running 1") != std::string::npos) break;
      if (answered == static_cast<int>(files.size())) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The kill comes before the joins, so senders still waiting lose their connection and finish.
    // The exit code expected is 128 + 9 = 137.
    s.signal(SIGKILL);
    for (auto& t : senders) t.join();
    EXPECT_EQ(s.wait(), 128 + SIGKILL);
  }
  // With nothing acknowledged, the loop below would have nothing to check.
  ASSERT_GE(acknowledged.size(), 1u);
  ChildServer again(d.path(), args);
  ASSERT_TRUE(again.waitReady()) << again.output();
  Api api(again.port());
  // Each sender made its own player and sent one run, so the player's best must equal the
  // acknowledged height exactly. The replay file has to have survived along with the row.
  for (auto [player, height] : acknowledged) {
    auto p = api.get("/v1/players/" + std::to_string(player));
    ASSERT_EQ(p.status, 200);
    EXPECT_EQ(p.json["boards"]["all"]["height"], height) << "an acknowledged run was lost";
    auto replay = p.json["boards"]["all"]["replay"];
    ASSERT_TRUE(replay.is_number());
    EXPECT_EQ(api.get("/v1/replays/" + std::to_string(replay.get<std::int64_t>())).status, 200);
  }
  EXPECT_EQ(api.get("/healthz").status, 200);
}
