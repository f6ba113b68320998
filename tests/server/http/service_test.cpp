// The HTTP service in-process on a loopback port, against both databases, with the stand-in
// simulation of the tests (support/fake_verifier.h).
#include "support/pg_cluster.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace servertest;
using nlohmann::json;

namespace {

// 2026-12-25T12:00:00Z, a Friday.
constexpr std::int64_t kNoon = 1798200000;

// Runs each test on one database backend, with a fake simulation and a clock the test moves by
// hand. SetUp only prepares the database, so a test must call start() before it uses server or
// api.
class ServiceTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The database string is kept in the fixture so that a test can stop the server and start
  // another on the same data.
  void SetUp() override { database = freshDatabase(GetParam(), dir.path()); }

  InProcessServer& start(altura::server::Options o) {
    // The new server is built before the assignment destroys an old one. A test that restarts must
    // therefore reset server first, or both would be running for a moment. The client is made
    // afterwards because the port is known only once the server exists.
    server = std::make_unique<InProcessServer>(std::move(o), verifier, [this] { return clock.load(); });
    api = std::make_unique<Api>(server->port());
    return *server;
  }
  InProcessServer& start() { return start(testOptions(database)); }

  // The query is appended to the path as it is, so callers include the question mark themselves,
  // as in ?board=daily.
  Reply run(const std::string& token, const FakeRun& r, const std::string& query = "") {
    return api->post("/v1/runs" + query, r.text(), token);
  }

  // Members are destroyed in reverse order: the server goes before the clock its lambda reads and
  // before the verifier it was given, and the directory goes last. Keep this order when adding
  // fields.
  TempDir dir;
  std::string database;
  FakeVerifier verifier;
  // Atomic because the server reads it from its own threads while the test may move it. It stands
  // still between assignments, which is why exact dates can be expected in the answers.
  std::atomic<std::int64_t> clock{kNoon};
  std::unique_ptr<InProcessServer> server;
  std::unique_ptr<Api> api;
};

FakeRun climb(std::uint64_t seed, std::int64_t height) {
  FakeRun r;
  r.seed = seed;
  r.height = height;
  // The length grows with the height: a climb of 420 has 600 + 420 = 1020 frames.
  r.frames = 60 * 10 + height;
  return r;
}

}  // namespace

// The steps build on each other. Ranks, totals and the verification count near the end depend on
// exactly the runs sent before them, so adding a run here means working those numbers out again.
TEST_P(ServiceTest, WholeFlowCreateNameSubmitReadEveryBoardFetchTheReplay) {
  start();
  auto [ana, anaToken] = api->newPlayer();
  auto [bia, biaToken] = api->newPlayer();
  ASSERT_GT(ana, 0);
  ASSERT_EQ(anaToken.size(), 43u);
  EXPECT_EQ(api->put("/v1/players/me/name", R"({"name": "Ana Júlia"})", anaToken).status, 200);
  EXPECT_EQ(api->put("/v1/players/me/name", R"({"name": "Bia"})", biaToken).json["name"], "Bia");

  auto r1 = run(anaToken, climb(11, 420));
  ASSERT_EQ(r1.status, 201) << r1.body;
  EXPECT_EQ(r1.json["height"], 420);
  EXPECT_EQ(r1.json["rank"], 1);
  EXPECT_EQ(r1.json["board"], "all");
  EXPECT_EQ(r1.json["improved"], true);
  auto r2 = run(biaToken, climb(12, 800));
  ASSERT_EQ(r2.status, 201);
  // 800 beats the 420 already there, so the newcomer enters at the top and the earlier run falls
  // to second place.
  EXPECT_EQ(r2.json["rank"], 1);
  EXPECT_EQ(r2.json["ranks"]["week"], 1);

  // The daily climb: today's seed, its own board.
  auto daily = api->get("/v1/daily");
  ASSERT_EQ(daily.status, 200);
  EXPECT_EQ(daily.json["date"], "2026-12-25");
  // Daily runs are matched against this seed, so it is read from the server and not written into
  // the test.
  std::uint64_t seed = daily.json["seed"].get<std::uint64_t>();
  auto d = run(anaToken, climb(seed, 300), "?board=daily");
  ASSERT_EQ(d.status, 201) << d.body;
  EXPECT_EQ(d.json["board"], "daily");
  EXPECT_EQ(d.json["rank"], 1);
  FakeRun flagged = climb(seed, 200);
  flagged.daily = true;  // recorded as the daily climb: no need to say so in the request
  auto d2 = run(biaToken, flagged);
  ASSERT_EQ(d2.status, 201) << d2.body;
  EXPECT_EQ(d2.json["board"], "daily");
  // The 200 ranks below the 300 sent just before on the same seed.
  EXPECT_EQ(d2.json["rank"], 2);
  // One past today's seed, so the replay says it is a daily climb but was played on a different
  // one.
  FakeRun notToday = climb(seed + 1, 200);
  notToday.daily = true;
  EXPECT_EQ(run(biaToken, notToday).json["code"], "not_daily");
  // This sends the run a second time, and it is verified again; the count of 7 below includes
  // both.
  EXPECT_EQ(run(biaToken, notToday).json["error_pt"].is_string(), true);

  // All runs arrived at the same fixed moment, so the all-time, week and day boards hold the same
  // two players and one set of expectations fits all three.
  for (const char* b : {"all", "week", "day"}) {
    auto top = api->get(std::string("/v1/boards/") + b + "?top=10");
    ASSERT_EQ(top.status, 200) << b;
    ASSERT_EQ(top.json["rows"].size(), 2u) << b;
    auto& first = top.json["rows"][0];
    EXPECT_EQ(first["rank"], 1);
    EXPECT_EQ(first["player"], bia);
    EXPECT_EQ(first["name"], "Bia");
    EXPECT_EQ(first["height"], 800);
    EXPECT_EQ(first["date"], "2026-12-25T12:00:00Z");
    EXPECT_TRUE(first["replay"].is_number());
    EXPECT_EQ(top.json["rows"][1]["name"], "Ana Júlia");
    EXPECT_EQ(top.json["total"], 2);
  }
  auto dailyBoard = api->get("/v1/boards/daily?top=5");
  ASSERT_EQ(dailyBoard.json["rows"].size(), 2u);
  EXPECT_EQ(dailyBoard.json["rows"][0]["height"], 300);
  EXPECT_EQ(dailyBoard.json["period"], "2026-12-25");

  // Asking for two neighbours cannot return more than the board holds, which is two rows here.
  auto around = api->get("/v1/boards/all?around=" + std::to_string(ana) + "&n=2");
  ASSERT_EQ(around.status, 200);
  ASSERT_EQ(around.json["rows"].size(), 2u);
  EXPECT_EQ(around.json["rows"][1]["rank"], 2);
  // With n=0 only the player's own row is left, and "me" is resolved through the token sent with
  // the request.
  auto me = api->get("/v1/boards/all?around=me&n=0", anaToken);
  ASSERT_EQ(me.json["rows"].size(), 1u);
  EXPECT_EQ(me.json["rows"][0]["player"], ana);

  auto replay = api->get("/v1/replays/" + std::to_string(r2.json["run"].get<std::int64_t>()));
  ASSERT_EQ(replay.status, 200);
  // The replay must come back byte for byte as it was sent, since it is compared with the same
  // text built afresh.
  EXPECT_EQ(replay.body, climb(12, 800).text());

  auto profile = api->get("/v1/players/me", anaToken);
  EXPECT_EQ(profile.json["boards"]["all"]["rank"], 2);
  EXPECT_EQ(profile.json["boards"]["daily"]["height"], 300);
  EXPECT_EQ(api->get("/v1/players/" + std::to_string(bia)).json["boards"]["all"]["height"], 800);

  // A new day: the day and daily boards start empty, the week and all time keep going.
  clock = kNoon + 86400;
  EXPECT_TRUE(api->get("/v1/boards/day").json["rows"].empty());
  EXPECT_TRUE(api->get("/v1/boards/daily").json["rows"].empty());
  // The clock now says Saturday the 26th, still inside the week that began on Monday the 21st.
  EXPECT_EQ(api->get("/v1/boards/week").json["rows"].size(), 2u);
  // An explicit date still reaches the board of a day that has ended.
  EXPECT_EQ(api->get("/v1/boards/day?date=2026-12-25").json["rows"].size(), 2u);
  EXPECT_NE(api->get("/v1/daily").json["seed"].get<std::uint64_t>(), seed);
  // A height of 999 would lead the board, but yesterday's seed is no longer the daily one, so the
  // run is refused whatever its height.
  auto stale = run(biaToken, climb(seed, 999), "?board=daily");
  EXPECT_EQ(stale.status, 422);
  EXPECT_EQ(stale.json["code"], "not_daily");

  auto metrics = api->get("/metrics");
  // Seven runs reproduced: the four accepted ones, the wrong-seed run sent twice and yesterday's
  // seed. The daily rule is a separate refusal, so those last three still count as "ok"
  // verifications.
  EXPECT_NE(metrics.body.find("altura_verifications_total{result=\"ok\"} 7"), std::string::npos) << metrics.body;
  EXPECT_NE(metrics.body.find("altura_verify_queue_depth 0"), std::string::npos);
  // The label holds the route pattern and not the board asked for, so different boards share one
  // series.
  EXPECT_NE(metrics.body.find("route=\"/v1/boards/{board}\""), std::string::npos);
  EXPECT_EQ(api->get("/healthz").json["status"], "ok");
}

TEST_P(ServiceTest, ForgedRunsAreRefusedCountedAndNeverRanked) {
  start();
  auto [ana, token] = api->newPlayer();
  ASSERT_EQ(run(token, climb(5, 100)).status, 201);

  // Same seed and height as the accepted run, with only the claim changed. The answer must come
  // from comparing the claim with the replayed result; the run must not pass as a harmless resend
  // of the first.
  FakeRun edited = climb(5, 100);
  edited.claim = 5000;  // the recorded result raised by hand
  auto r = run(token, edited);
  EXPECT_EQ(r.status, 422);
  EXPECT_EQ(r.json["code"], "does_not_reproduce");
  std::string whole = climb(6, 300).text();
  // Only the first third of the bytes is sent, so the replay breaks off early. A file that cannot
  // be read gets 400, while one that reads well but fails a check gets 422.
  auto cut = api->post("/v1/runs", whole.substr(0, whole.size() / 3), token);
  EXPECT_EQ(cut.status, 400);
  EXPECT_EQ(cut.json["code"], "malformed");
  FakeRun future = climb(7, 300);
  future.version = 99;
  auto v = run(token, future);
  EXPECT_EQ(v.status, 422);
  EXPECT_EQ(v.json["code"], "unknown_version");
  // One byte over the verifier's limit, the smallest body that must be turned away for its size.
  auto big = api->post("/v1/runs", std::string(verifier.maxBytes() + 1, 'x'), token);
  EXPECT_EQ(big.status, 413);

  // A daily run played with another character's physics is not a daily run.
  FakeRun other = climb(api->get("/v1/daily").json["seed"].get<std::uint64_t>(), 900);
  // The seed is today's real one, which leaves the physics as the only ground for refusal.
  other.defaultPhysics = false;
  EXPECT_EQ(run(token, other, "?board=daily").json["code"], "daily_physics");

  auto top = api->get("/v1/boards/all");
  // Only the first, honest run may show. Neither the claim of 5000 nor the 900 of the daily
  // attempt may leave a row.
  ASSERT_EQ(top.json["rows"].size(), 1u);
  EXPECT_EQ(top.json["rows"][0]["height"], 100);
  EXPECT_TRUE(api->get("/v1/boards/daily").json["rows"].empty());
  auto m = api->get("/metrics").body;
  EXPECT_NE(m.find("altura_verifications_total{result=\"does_not_reproduce\"} 1"), std::string::npos) << m;
  EXPECT_NE(m.find("altura_verifications_total{result=\"malformed\"} 1"), std::string::npos);
  EXPECT_NE(m.find("altura_verifications_total{result=\"unknown_version\"} 1"), std::string::npos);
}

TEST_P(ServiceTest, SendingARunAgainGivesTheSameAnswerAndAnotherPlayersCopyIsRefused) {
  start();
  auto [ana, anaToken] = api->newPlayer();
  auto [bia, biaToken] = api->newPlayer();
  auto first = run(anaToken, climb(3, 250));
  ASSERT_EQ(first.status, 201);
  auto again = run(anaToken, climb(3, 250));
  // 200 in place of 201 means nothing new was created. The client gets the first run's id and rank
  // back, so it can resend after a lost reply without harm to its place.
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.json["run"], first.json["run"]);
  EXPECT_EQ(again.json["rank"], first.json["rank"]);
  EXPECT_EQ(again.json["duplicate"], true);

  auto stolen = run(biaToken, climb(3, 250));
  // The sender makes the difference: the owner's resend is answered with 200, the same replay from
  // another player with 409.
  EXPECT_EQ(stolen.status, 409);
  EXPECT_EQ(stolen.json["code"], "replay_taken");
  // The same climb in a file that differs elsewhere (here: the sleep field) is the same climb.
  FakeRun copy = climb(3, 250);
  // This changes the bytes but not the climb, so a comparison of whole files would not catch the
  // copy.
  copy.sleepMs = 1;
  EXPECT_EQ(run(biaToken, copy).status, 409);
  // Four submissions of one climb leave a single entry.
  EXPECT_EQ(api->get("/v1/boards/all").json["total"], 1);
}

TEST_P(ServiceTest, BadRequestsAreAnsweredWithAJsonErrorNeverACrash) {
  start();
  auto [id, token] = api->newPlayer();
  // Each row is one request with the status it must get. The word TOKEN is replaced by the real
  // player's token, an empty token sends no Authorization header, and other text is sent as
  // written.
  struct Case {
    const char* method;
    std::string path;
    std::string body;
    std::string token;
    int status;
  } cases[] = {
      {"GET", "/v1/boards/month", "", "", 404},
      {"GET", "/v1/boards/all?top=0", "", "", 400},
      {"GET", "/v1/boards/all?top=101", "", "", 400},
      {"GET", "/v1/boards/all?top=ten", "", "", 400},
      {"GET", "/v1/boards/all?top=-1", "", "", 400},
      {"GET", "/v1/boards/all?top=99999999999999999999", "", "", 400},
      {"GET", "/v1/boards/all?around=abc", "", "", 400},
      {"GET", "/v1/boards/all?around=0", "", "", 400},
      {"GET", "/v1/boards/all?around=123456", "", "", 404},
      {"GET", "/v1/boards/all?around=me", "", "", 401},
      {"GET", "/v1/boards/all?around=1&n=26", "", "", 400},
      {"GET", "/v1/boards/all?top=3&around=1", "", "", 400},
      {"GET", "/v1/boards/all?n=3", "", "", 400},
      {"GET", "/v1/boards/all?date=2026-12-25", "", "", 400},
      {"GET", "/v1/boards/day?date=2026-02-30", "", "", 400},
      {"GET", "/v1/boards/day?date=yesterday", "", "", 400},
      {"GET", "/v1/boards/all?order=desc", "", "", 400},
      {"GET", "/v1/boards/all?top=1%27%3B%20DROP%20TABLE%20entries", "", "", 400},
      {"GET", "/v1/replays/0", "", "", 404},
      {"GET", "/v1/replays/999", "", "", 404},
      {"GET", "/v1/replays/abc", "", "", 404},
      {"GET", "/v1/players/me", "", "", 401},
      {"GET", "/v1/players/me", "", "not-a-token", 401},
      {"GET", "/v1/players/999999", "", "", 404},
      {"GET", "/v2/boards/all", "", "", 404},
      {"GET", "/", "", "", 404},
      {"POST", "/v1/runs", "ALTFAKE", "", 401},
      {"POST", "/v1/runs", "", "TOKEN", 400},
      {"POST", "/v1/runs?board=weekly", "x", "TOKEN", 400},
      {"POST", "/v1/runs", "\x00\x01\x02garbage", "TOKEN", 400},
      {"PUT", "/v1/players/me/name", R"({"name": "Ana"})", "", 401},
      {"PUT", "/v1/players/me/name", "not json", "TOKEN", 400},
      {"PUT", "/v1/players/me/name", R"({"nome": "Ana"})", "TOKEN", 400},
      {"PUT", "/v1/players/me/name", R"({"name": 5})", "TOKEN", 400},
      {"PUT", "/v1/players/me/name", R"(["Ana"])", "TOKEN", 400},
      {"PUT", "/v1/players/me/name", R"({"name": "x"})", "TOKEN", 422},
      {"PUT", "/v1/players/me/name", R"({"name": "Bob'); DROP TABLE players;--"})", "TOKEN", 422},
      {"PUT", "/v1/players/me/name", R"({"name": "F u c k"})", "TOKEN", 422},
      {"PUT", "/v1/players/me/name", std::string(5000, ' '), "TOKEN", 413},
      {"DELETE", "/v1/players/me", "", "TOKEN", 404},
  };
  httplib::Client raw("127.0.0.1", server->port());
  for (auto& c : cases) {
    std::string t = c.token == "TOKEN" ? token : c.token;
    httplib::Headers h;
    if (!t.empty()) h.emplace("Authorization", "Bearer " + t);
    // The chain ends in Delete, so a row with a method other than GET, POST or PUT goes out as
    // DELETE. Another method needs its own branch here.
    httplib::Result r = std::string(c.method) == "GET"    ? raw.Get(c.path.c_str(), h)
                        : std::string(c.method) == "POST" ? raw.Post(c.path.c_str(), h, c.body, "application/octet-stream")
                        : std::string(c.method) == "PUT"  ? raw.Put(c.path.c_str(), h, c.body, "application/json")
                                                          : raw.Delete(c.path.c_str(), h);
    ASSERT_TRUE(r) << c.method << " " << c.path;
    EXPECT_EQ(r->status, c.status) << c.method << " " << c.path << " " << r->body;
    // With exceptions turned off, a body that is not JSON gives a discarded value, for which
    // is_object() is false. The next check then fails and prints the body, and no exception ends
    // the test.
    auto body = json::parse(r->body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << c.path << ": " << r->body;
    EXPECT_TRUE(body["error"].is_string()) << c.path;
  }
  // Raw bytes that are not HTTP at all, and a header far too long.
  for (const std::string& junk : {std::string("\x16\x03\x01\x02\x00 not http\r\n\r\n", 19),
                                  "GET /v1/daily HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n"}) {
    // A bare socket, because an HTTP client would build a well-formed request and could not send
    // these bytes.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(server->port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    (void)!::write(fd, junk.data(), junk.size());
    char buf[512];
    // Reading gives up after five seconds, so a server that never answers fails the check on n and
    // does not hang the test run.
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    EXPECT_GT(n, 0);
    // A failed read returns -1, which as a size would be enormous; the max turns it into an empty
    // string, and the comparison simply fails.
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0))).substr(0, 12), "HTTP/1.1 400");
  }
  // Still serving, and no name was taken.
  EXPECT_EQ(api->get("/healthz").status, 200);
  // The one valid name in the table was sent without a token, and the others were refused too, so
  // the player must still be nameless.
  EXPECT_TRUE(api->get("/v1/players/me", token).json["name"].is_null());
}

TEST_P(ServiceTest, RateLimitsPerAddressPlayerAndSubmissions) {
  auto o = testOptions(database);
  o.ratePerAddress = 5;  // burst 15
  o.playersPerHour = 3;
  o.runsPerHour = 2;
  start(o);
  int created = 0, refused = 0;
  // Five attempts against a limit of three an hour, with the clock standing still: three succeed
  // and two are refused.
  for (int i = 0; i < 5; ++i) {
    auto r = api->post("/v1/players", "{}", "", "application/json");
    (r.status == 201 ? created : refused) += 1;
    if (r.status == 429) {
      EXPECT_TRUE(r.headers.count("Retry-After"));
    }
  }
  EXPECT_EQ(created, 3);
  EXPECT_EQ(refused, 2);
  // Declared empty here so that std::tie can fill both once the second server is up.
  auto [id, token] = std::pair<std::int64_t, std::string>{};
  (void)id;
  // The two minted above are gone; make one more after the hour.
  auto o2 = o;
  // The first server must be gone before start() builds the next one on the same database.
  server.reset();
  // Zero lifts the limit on new players, leaving the limit on runs to be tested alone.
  o2.playersPerHour = 0;
  start(o2);
  std::tie(id, token) = api->newPlayer();
  EXPECT_EQ(run(token, climb(1, 10)).status, 201);
  EXPECT_EQ(run(token, climb(2, 20)).status, 201);
  auto third = run(token, climb(3, 30));
  EXPECT_EQ(third.status, 429);
  EXPECT_EQ(third.json["code"], "too_many_submissions");
  clock = kNoon + 3601;
  // The same run that was just refused now gets 201 and not 200, which shows that the refusal had
  // recorded nothing. The clock moved 3601 seconds, one more than the full hour.
  EXPECT_EQ(run(token, climb(3, 30)).status, 201) << "an hour later";

  int limited = 0;
  for (int i = 0; i < 40; ++i) limited += api->get("/v1/boards/all").status == 429;
  // More than 15 refusals out of 40 means that at most 24 requests got through: the burst of 15
  // and up to nine more.
  EXPECT_GT(limited, 15);
  EXPECT_EQ(api->get("/healthz").status, 200) << "health and metrics are never limited";
  EXPECT_NE(api->get("/metrics").body.find("altura_rate_limited_total{limit=\"address\"}"), std::string::npos);
}

TEST_P(ServiceTest, TwoServersOnOneDatabaseShareEverything) {
  auto& a = start();
  // The second server has its own port but shares the database, the verifier and the clock, so
  // both agree on what day it is.
  InProcessServer b(testOptions(database), verifier, [this] { return clock.load(); });
  Api apiA(a.port()), apiB(b.port());
  auto [ana, anaToken] = apiA.newPlayer();
  auto [bia, biaToken] = apiB.newPlayer();
  // A token made on one works on the other, and each sees the other's runs and ranks.
  EXPECT_EQ(apiB.put("/v1/players/me/name", R"({"name": "Ana"})", anaToken).status, 200);
  // The tokens are crossed on purpose: each player submits to the server that did not create them.
  ASSERT_EQ(apiA.post("/v1/runs", climb(1, 100).text(), biaToken).status, 201);
  ASSERT_EQ(apiB.post("/v1/runs", climb(2, 200).text(), anaToken).status, 201);
  EXPECT_EQ(apiA.get("/v1/daily").json["seed"], apiB.get("/v1/daily").json["seed"]);
  auto fromA = apiA.get("/v1/boards/all").json, fromB = apiB.get("/v1/boards/all").json;
  EXPECT_EQ(fromA, fromB);
  EXPECT_EQ(fromA["rows"][0]["name"], "Ana");
  // The same replay through both at once is still one entry.
  auto f1 = std::async(std::launch::async, [&] { return apiA.post("/v1/runs", climb(9, 900).text(), biaToken).status; });
  auto f2 = std::async(std::launch::async, [&] {
    // This thread makes its own client, so the two requests do not share a connection.
    Api other(b.port());
    return other.post("/v1/runs", climb(9, 900).text(), biaToken).status;
  });
  // Either request may win the race. A multiset compares the pair without regard to order: one
  // creates the run with 201, the other finds it there and gets 200.
  std::multiset<int> statuses{f1.get(), f2.get()};
  EXPECT_EQ(statuses, (std::multiset<int>{200, 201}));
  // The 900 replaces the same player's earlier 100, so the board still holds two entries.
  EXPECT_EQ(apiB.get("/v1/boards/all").json["total"], 2);
  EXPECT_EQ(apiB.get("/v1/boards/all").json["rows"][0]["height"], 900);
}

TEST_P(ServiceTest, ARestartKeepsEverything) {
  start();
  auto [ana, token] = api->newPlayer();
  api->put("/v1/players/me/name", R"({"name": "Ana"})", token);
  auto r = run(token, climb(4, 444));
  auto seed = api->get("/v1/daily").json["seed"];
  auto before = api->get("/v1/boards/all").json;
  // The old server is destroyed first, so whatever the next one knows must come from the database.
  // The next start() also replaces api, whose port belonged to the old server.
  server.reset();
  start();
  // The clock has not moved, so the whole answer can be compared, dates included.
  EXPECT_EQ(api->get("/v1/boards/all").json, before);
  EXPECT_EQ(api->get("/v1/players/me", token).json["name"], "Ana") << "the token still works";
  EXPECT_EQ(api->get("/v1/daily").json["seed"], seed);
  EXPECT_EQ(api->get("/v1/replays/" + std::to_string(r.json["run"].get<int>())).body, climb(4, 444).text());
  EXPECT_EQ(run(token, climb(4, 444)).status, 200) << "still known after the restart";
}

TEST_P(ServiceTest, StoppingFinishesTheRunsBeingVerified) {
  auto o = testOptions(database);
  o.workers = 1;
  start(o);
  auto [id, token] = api->newPlayer();
  FakeRun slow = climb(8, 800);
  // The run is made slow so that the loop below can catch it in progress. That loop looks every 5
  // ms, at most 200 times, so it waits about a second before going on regardless.
  slow.sleepMs = 600;
  auto pending = std::async(std::launch::async, [&] {
    Api mine(server->port());
    return mine.post("/v1/runs", slow.text(), token);
  });
  // Once it is being played, stop the server.
  for (int i = 0; i < 200 && server->service().metrics().render().find("altura_verify_running 1") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto t0 = std::chrono::steady_clock::now();
  // The client must still get its 201 after this call, so stopping may not drop a run that a
  // worker has begun.
  server->stop();
  auto reply = pending.get();
  EXPECT_EQ(reply.status, 201) << reply.body;
  // Finishing the run must not turn into waiting without end: the 600 ms run and the shutdown have
  // eight seconds together.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(8));
  server.reset();
  start();
  // Read through a new server, so the run was stored and not merely answered.
  EXPECT_EQ(api->get("/v1/boards/all").json["rows"][0]["height"], 800);
}

TEST_P(ServiceTest, ABrowserMayCallIt) {
  start();
  httplib::Client c("127.0.0.1", server->port());
  // The preflight request that a browser sends by itself before a cross-origin POST carrying an
  // Authorization header.
  auto pre = c.Options("/v1/runs", {{"Origin", "https://game.example"}, {"Access-Control-Request-Method", "POST"}});
  ASSERT_TRUE(pre);
  EXPECT_EQ(pre->status, 204);
  // Without this header in the list, a browser would refuse to send the player's token from a page
  // on another origin.
  EXPECT_NE(pre->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  auto get = c.Get("/v1/daily", {{"Origin", "https://game.example"}});
  EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), "*");
}

// Runs every TEST_P above once per backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ServiceTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

namespace {
// A server that cannot play replays (its simulation failed to come up, say).
class NoSimulation final : public altura::server::Verifier {
 public:
  bool available() const override { return false; }
  // Large enough for the small run below, so that its size is not what gets it refused.
  std::size_t maxBytes() const override { return 4096; }
  altura::server::ReplayInfo inspect(std::span<const std::uint8_t>) const override { return {}; }
  altura::server::Verdict verify(std::span<const std::uint8_t>) const override { return {}; }
};
}  // namespace

TEST(ServiceWithoutSimulation, RunsAreRefusedNotTrusted) {
  TempDir dir;
  NoSimulation noSim;
  InProcessServer s(testOptions("sqlite:" + dir.path() + "/a.db"), noSim);
  Api api(s.port());
  auto [id, token] = api.newPlayer();
  auto r = api.post("/v1/runs", FakeRun{}.text(), token);
  // 503 puts the failure on the server's side: the run was not judged, so it is neither accepted
  // nor called forged.
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.json["code"], "verification_unavailable");
  EXPECT_TRUE(api.get("/v1/boards/all").json["rows"].empty());
}
