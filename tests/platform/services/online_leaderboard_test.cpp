/*
 * Drives the online leaderboard client against a server that lives in memory, with a temporary
 * directory for its files and a clock the test moves by hand. Requests go to FakeHttp, which
 * answers them through Server or through a handler the test swaps in. Answers come back over the
 * queue, so a test must run frames() before it can see them. Opening a second client on the same
 * directory acts as a relaunch: the account, the waiting runs and the last refusal have to come
 * from disk.
 */
#include "platform/services/online_leaderboard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/services/main_thread_queue.h"
#include "platform/storage/atomic_file.h"
#include "support/fake_http.h"
#include "support/test_engine.h"

namespace {

using eng::HttpRequest;
using eng::HttpResponse;
using eng::OnlineLeaderboard;
using testsupport::answer;
using testsupport::FakeHttp;

constexpr const char* kServer = "http://127.0.0.1:8787";
constexpr std::int64_t kNoon = 1766577600;  // 2025-12-24 12:00 UTC

// A server that knows one player and ranks every run at the height its bytes spell.
struct Server {
  // Numbers both the id and the token: the first player is p1 with SECRET-TOKEN-1, the next p2
  // with SECRET-TOKEN-2. Tests tell a reused account from a new one by this.
  int players = 0;
  std::vector<std::string> ranked;
  HttpResponse operator()(const HttpRequest& r) {
    if (r.method == "POST" && r.url.ends_with("/v1/players")) {
      ++players;
      return answer(201, R"({"id":"p)" + std::to_string(players) + R"(","token":"SECRET-TOKEN-)" +
                             std::to_string(players) + R"("})");
    }
    if (r.method == "POST" && r.url.ends_with("/v1/runs")) {
      ranked.push_back(r.body);
      // The body is pasted in as a JSON number, so a run meant to be ranked must be plain digits:
      // queueRun("420") comes back with height 420.
      return answer(200, R"({"height":)" + r.body + R"(,"rank":3,"board":"all"})");
    }
    return answer(404, R"({"error":"no such route"})");
  }
};

struct Online : ::testing::Test {
  testsupport::TempDir dir;
  eng::MainThreadQueue queue;
  // Borrowed from the client that open() made last, which owns it. It dangles once that client is
  // destroyed, and the next open() points it at the new one.
  FakeHttp* http = nullptr;
  Server server;
  std::int64_t clock = kNoon;

  std::unique_ptr<OnlineLeaderboard> open(const std::string& url = kServer) {
    auto h = std::make_unique<FakeHttp>(queue);
    http = h.get();
    http->answer = [this](const HttpRequest& r) { return server(r); };
    auto lb = std::make_unique<OnlineLeaderboard>(dir.path(), url, queue, std::move(h));
    // The client asks through this function instead of reading the system time, so adding 86400 to
    // clock puts it in the next day.
    lb->setClock([this] { return clock; });
    return lb;
  }
  // Frames of `dt` real seconds: the queue's answers, then the retry clock.
  void frames(OnlineLeaderboard& lb, int n = 1, float dt = 1.0f / 60) {
    // A large n with a dt of 0.1 lets seconds of retry wait go by without sleeping.
    for (int i = 0; i < n; ++i) {
      queue.runPending();
      lb.advance(dt);
    }
  }
  std::string outbox() const { return dir.path() + "/" + OnlineLeaderboard::kOutbox; }
  std::size_t filesIn(const std::string& d) const {
    std::size_t n = 0;
    // Only .run files count, so anything else kept in the directory does not disturb the totals.
    // The iterator throws if the directory does not exist.
    for (auto& e : std::filesystem::directory_iterator(d)) n += e.path().extension() == ".run";
    return n;
  }
};

TEST(ServerAddress, OnlyHttpsOrThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://altura.example.org", true},
      {"https://altura.example.org:8443/api", true},
      {"HTTPS://Altura.Example.org/", true},
      {"http://127.0.0.1:8080", true},
      {"http://127.3.2.1", true},
      {"http://localhost:9000", true},
      {"http://[::1]:9000", true},
      {"http://altura.example.org", false},     // plain http elsewhere
      {"http://127.0.0.1.evil.org", false},     // only looks like the loopback address
      {"http://127.0.0.256", false},
      {"http://localhost.evil.org", false},
      {"https://user:pw@altura.example.org", false},
      {"https://altura.example.org/?x=1", false},
      {"https://altura.example.org/#x", false},
      {"ftp://altura.example.org", false},
      {"file:///etc/passwd", false},
      {"altura.example.org", false},
      {"https://", false},
      {"https://altura.example.org:port", false},
      {"https://alt ura.example.org", false},
      {"https://altura.example.org\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(eng::isAllowedServerUrl(c.url, &why), c.allowed) << c.url;
    if (!c.allowed) {
      // A refusal must come with a reason.
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
  // All trailing slashes go, not just the last one, and the path before them stays.
  EXPECT_EQ(eng::trimServerUrl("https://a.org/x//"), "https://a.org/x");
  EXPECT_EQ(eng::trimServerUrl("https://a.org/"), "https://a.org");
}

TEST_F(Online, SignInMakesOnePlayerWhoseTokenStaysSecret) {
  std::vector<std::string> lines;
  eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
  {
    // The inner scope destroys this client before the file is looked at and the next launch
    // begins, so the second client can know the player only from disk.
    auto lb = open();
    lb->initialise({});
    // Debug lines are turned on so that the search for the token at the end covers the most
    // talkative logging too.
    lb->setDebugLogging(true);
    lb->activate();
    int answers = 0;
    bool ok = false;
    lb->signIn([&](bool s) {
      ok = s;
      ++answers;
    });
    EXPECT_EQ(answers, 0);  // nothing waits for the network
    frames(*lb, 2);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lb->playerId(), "p1");
    EXPECT_TRUE(lb->signedIn());
  }
  const std::string file = dir.path() + "/" + OnlineLeaderboard::kAccountFile;
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // Owner-only access matters because the token is stored as readable text, as the next check
  // shows.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(eng::readWholeFile(file)->find("SECRET-TOKEN-1"), std::string::npos);
  // The next launch is the same player: no second one is made.
  auto lb = open();
  lb->signIn({});
  frames(*lb, 2);
  EXPECT_EQ(server.players, 1);
  EXPECT_EQ(lb->playerId(), "p1");
  // The sink refers to the local vector, so it is taken out before that vector goes away.
  eng::setLogSink({});
  for (const std::string& l : lines) EXPECT_EQ(l.find("SECRET"), std::string::npos) << l;
}

TEST_F(Online, AnotherServersPlayerIsNotSentHere) {
  { auto lb = open("https://one.example.org"); lb->signIn({}); frames(*lb, 2); }
  // Same directory, other server: the account file on disk belongs to the first address and must
  // not count as signed in here.
  auto lb = open("https://two.example.org");
  EXPECT_FALSE(lb->signedIn());
  lb->signIn({});
  frames(*lb, 2);
  // One Server object plays both addresses, so its count goes to 2 when the second address gets a
  // player of its own.
  EXPECT_EQ(server.players, 2);
  // http now points at the second client's FakeHttp, so these are just the requests meant for the
  // second address.
  for (const HttpRequest& r : http->sent)
    for (const auto& [k, v] : r.headers) EXPECT_EQ(v.find("SECRET-TOKEN-1"), std::string::npos);
}

TEST_F(Online, AQueuedRunIsOnDiskBeforeItIsSentAndLeavesOnceRanked) {
  auto lb = open();
  // Answers are held back until release(). It is called twice below because the run needs the
  // token from the player's answer and so goes out only after it.
  http->hold = true;
  ASSERT_TRUE(lb->queueRun("420"));
  EXPECT_EQ(filesIn(outbox()), 1u);  // kept before any answer
  http->release();
  frames(*lb, 3);  // the player, then the run
  http->release();
  frames(*lb, 3);
  EXPECT_EQ(filesIn(outbox()), 0u);
  ASSERT_TRUE(lb->lastRanked());
  EXPECT_EQ(lb->lastRanked()->height, 420);
  EXPECT_EQ(lb->lastRanked()->rank, 3);
  ASSERT_EQ(server.ranked.size(), 1u);
  const HttpRequest& post = http->sent.back();
  EXPECT_EQ(post.contentType, "application/octet-stream");
  // The token travels in the single header; the body is the run's bytes and nothing else.
  ASSERT_EQ(post.headers.size(), 1u);
  EXPECT_EQ(post.headers[0].second, "Bearer SECRET-TOKEN-1");
}

TEST_F(Online, TheSameReplayQueuedTwiceIsOneRun) {
  auto lb = open();
  // With the answers held, no run can be ranked and leave the outbox before the files are counted.
  http->hold = true;
  lb->queueRun("77");
  lb->queueRun("77");
  lb->queueRun("78");
  // The two "77" runs share one file and "78" has the other. A second press or a repeated save
  // cannot submit a run twice.
  EXPECT_EQ(filesIn(outbox()), 2u);
}

// Every way the network or the server can fail: the run stays queued, the tries space out,
// and once the server answers it is sent, once.
TEST_F(Online, RunsWaitThroughEveryKindOfFailureAndGoOnceTheServerAnswers) {
  struct Case {
    const char* what;
    HttpResponse response;
  };
  const Case cases[] = {
      {"refused", answer(0, "the server cannot be reached")},
      {"timeout", answer(0, "no answer in time")},
      {"500", answer(500, R"({"error":"database down"})")},
      {"503 html", answer(503, "<html>busy</html>")},
      {"200 garbage", answer(200, "<html>captive portal</html>")},
      {"200 no height", answer(200, R"({"ok":true})")},
      {"404 not ours", answer(404, "<html>not found</html>")},
      {"429", answer(429, R"({"error":"too many submissions"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the account and the outbox are wiped and the server reset.
    // Each case starts with no player and no waiting run.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    server = {};
    auto lb = open();
    // Signing in while the server still works makes the failure hit the run itself and not the
    // making of the player.
    lb->signIn({});
    frames(*lb, 2);
    bool down = true;
    // down is captured by reference, so clearing it later brings the server back without a new
    // handler.
    http->answer = [&](const HttpRequest& r) { return down ? c.response : server(r); };
    lb->queueRun("512");
    frames(*lb, 2);
    EXPECT_EQ(filesIn(outbox()), 1u);
    EXPECT_GT(lb->secondsUntilRetry(), 0);
    const double first = lb->secondsUntilRetry();
    // Frames of 0.1 s, ten for each second of the wait, plus two for the retry to go out and fail.
    // A wait of 4 s gives 42 frames, or 4.2 s.
    frames(*lb, static_cast<int>(first * 10) + 2, 0.1f);  // the second try fails too
    // The new wait is longer than the first one was, even with part of it possibly run down
    // already.
    EXPECT_GT(lb->secondsUntilRetry(), first);
    EXPECT_EQ(filesIn(outbox()), 1u);
    // None of these answers is a verdict on the run, so none may be shown to the player as a
    // refusal. That includes the 404 page and the 429 with its JSON error.
    EXPECT_TRUE(lb->lastRefusal().empty());
    down = false;
    frames(*lb, static_cast<int>(lb->secondsUntilRetry() * 10) + 4, 0.1f);
    EXPECT_EQ(filesIn(outbox()), 0u);
    // The failed tries never reached the server's list, and the good one is not repeated.
    EXPECT_EQ(server.ranked.size(), 1u);
  }
}

TEST_F(Online, ARunKeptWhenTheGameWasKilledIsSentByTheNextLaunch) {
  {
    auto lb = open();
    http->hold = true;  // the answer never comes: the game is killed first
    lb->queueRun("900");
    lb->signIn({});
  }
  EXPECT_EQ(filesIn(outbox()), 1u);
  auto lb = open();
  // The first launch never got an answer, so no account was kept. This launch has to make the
  // player before it can send the run, and the six frames leave room for both.
  lb->signIn({});
  frames(*lb, 6);
  EXPECT_EQ(filesIn(outbox()), 0u);
  EXPECT_EQ(server.ranked, std::vector<std::string>{"900"});
}

TEST_F(Online, ARefusalInTheServersWordsDropsTheRunAndIsShownAfterARelaunch) {
  {
    auto lb = open();
    http->answer = [this](const HttpRequest& r) {
      if (r.url.ends_with("/v1/runs"))
        return answer(422, R"({"error":"the replay does not reproduce its height\u0007"})");
      return server(r);
    };
    lb->queueRun("99999");
    frames(*lb, 4);
    // A 422 with the server's own words is final, so the run leaves the outbox instead of being
    // tried again.
    EXPECT_EQ(filesIn(outbox()), 0u);
    EXPECT_EQ(lb->lastRefusal(), "the replay does not reproduce its height");
  }
  auto lb = open();
  // Nothing has been sent by this client yet, so the text was read from disk.
  EXPECT_EQ(lb->lastRefusal(), "the replay does not reproduce its height");
  // In Portuguese when the game speaks it and the server says it so.
  lb->setPortuguese(true);
  http->answer = [this](const HttpRequest& r) {
    if (r.url.ends_with("/v1/runs"))
      return answer(422, R"({"error":"not today's","error_pt":"não é o desafio de hoje"})");
    return server(r);
  };
  lb->queueRun("12");
  frames(*lb, 4);
  EXPECT_EQ(lb->lastRefusal(), "não é o desafio de hoje");
}

TEST_F(Online, APlayerTheServerForgotIsMadeAgainOnce) {
  auto lb = open();
  lb->signIn({});
  frames(*lb, 2);
  int unauthorised = 0;
  http->answer = [&](const HttpRequest& r) {
    // Only the first token is turned away. Once the client has made p2, the same run goes out with
    // the new token and reaches the server.
    if (r.url.ends_with("/v1/runs") && r.headers.at(0).second == "Bearer SECRET-TOKEN-1") {
      ++unauthorised;
      return answer(401, R"({"error":"unknown token"})");
    }
    return server(r);
  };
  lb->queueRun("10");
  frames(*lb, 8);
  // One 401 is enough: the client does not try the dead token again, and the run survives the
  // change of player.
  EXPECT_EQ(unauthorised, 1);
  EXPECT_EQ(lb->playerId(), "p2");
  EXPECT_EQ(server.ranked.size(), 1u);
}

TEST_F(Online, BoardsMarkThePlayerAndAddTheWindowAroundThem) {
  auto lb = open();
  lb->signIn({});
  frames(*lb, 2);
  // A board takes two reads, the top ten and the rows around the player. Top rows exist only for
  // the week, so the later read of the All board gets a 500 and fails.
  http->answer = [](const HttpRequest& r) {
    if (r.url.find("around=p1") != std::string::npos)
      return answer(200, R"({"rows":[{"rank":41,"player":"p9","name":"Bia","height":300,"date":"2025-12-24","replay":"r9"},
        {"rank":42,"player":"p1","name":"Eu","height":299,"date":"2025-12-24","replay":"r1"}]})");
    if (r.url.find("/v1/boards/week?top=10") != std::string::npos)
      return answer(200, R"({"rows":[{"rank":1,"player":"p5","name":"Ana","height":5000,"date":"2025-12-22","replay":"r5"},
        {"rank":2,"player":"p9","name":"Bia\u0001","height":4000,"date":"2025-12-23","replay":null}]})");
    return answer(500, "");
  };
  lb->refresh(OnlineLeaderboard::Board::Week);
  EXPECT_EQ(lb->view(OnlineLeaderboard::Board::Week).state, OnlineLeaderboard::Fetch::Loading);
  frames(*lb, 3);
  const auto& v = lb->view(OnlineLeaderboard::Board::Week);
  ASSERT_EQ(v.state, OnlineLeaderboard::Fetch::Ready);
  ASSERT_EQ(v.top.size(), 2u);
  EXPECT_EQ(v.top[0].name, "Ana");
  EXPECT_EQ(v.top[1].name, "Bia");   // control characters never reach the screen
  // A null replay id becomes an empty string, not an error that would lose the row.
  EXPECT_TRUE(v.top[1].replay.empty());
  // The server sent two rows around p1, ranks 41 and 42, and only the second is kept.
  ASSERT_EQ(v.around.size(), 1u);    // Bia is already in the top rows
  EXPECT_EQ(v.around[0].rank, 42);
  EXPECT_TRUE(v.around[0].mine);
  lb->refresh(OnlineLeaderboard::Board::All);
  frames(*lb, 3);
  EXPECT_EQ(lb->view(OnlineLeaderboard::Board::All).state, OnlineLeaderboard::Fetch::Failed);
}

TEST_F(Online, ABoardReadWhileARunIsRankedIsReadAgain) {
  auto lb = open();
  lb->signIn({});
  frames(*lb, 2);
  http->answer = [this](const HttpRequest& r) {
    if (r.url.find("/v1/boards/all?top=") != std::string::npos)
      return answer(200, server.ranked.empty() ? R"({"rows":[]})"
                                               : R"({"rows":[{"rank":1,"player":"p1","name":"Eu","height":420}]})");
    return server(r);
  };
  http->hold = true;
  ASSERT_TRUE(lb->queueRun("420"));
  // Both requests are under way together, so the client cannot tell whether these rows already
  // include the run.
  lb->refresh(OnlineLeaderboard::Board::All);  // read before the run is ranked, answered after
  http->release();
  frames(*lb, 3);
  ASSERT_TRUE(lb->lastRanked());
  // The rows that came back may predate the run: the board is due for another read.
  EXPECT_EQ(lb->view(OnlineLeaderboard::Board::All).state, OnlineLeaderboard::Fetch::Idle);
  // From here answers flow freely again, so the second read completes within the frames below.
  http->hold = false;
  lb->refresh(OnlineLeaderboard::Board::All);
  frames(*lb, 3);
  const auto& v = lb->view(OnlineLeaderboard::Board::All);
  ASSERT_EQ(v.state, OnlineLeaderboard::Fetch::Ready);
  ASSERT_EQ(v.top.size(), 1u);
  EXPECT_TRUE(v.top[0].mine);
}

TEST_F(Online, TheServersRefusalOfANameIsGivenAsItSaysIt) {
  auto lb = open();
  std::string taken;
  http->answer = [&](const HttpRequest& r) {
    if (r.url.ends_with("/v1/players/me/name")) {
      if (r.body.find("Palavrão") != std::string::npos)
        return answer(400, R"({"error":"Esse nome não é permitido."})");
      // The body is sent back as the answer, so an accepted name makes the trip in both directions
      // as JSON.
      return answer(200, r.body);
    }
    return server(r);
  };
  std::vector<std::pair<bool, std::string>> got;
  lb->setDisplayName("Palavrão", [&](bool ok, const std::string& m) { got.emplace_back(ok, m); });
  frames(*lb, 4);
  lb->setDisplayName("Ana \"A\"", [&](bool ok, const std::string& m) { got.emplace_back(ok, m); });
  frames(*lb, 4);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[0].first);
  EXPECT_EQ(got[0].second, "Esse nome não é permitido.");
  EXPECT_TRUE(got[1].first);
  // The quotes inside the name come through whole, neither lost nor left with backslashes.
  EXPECT_EQ(lb->displayName(), "Ana \"A\"");
}

TEST_F(Online, TheDailySeedIsAskedForOnceADay) {
  auto lb = open();
  int asked = 0;
  http->answer = [&](const HttpRequest& r) {
    ++asked;
    // The first seed lies near the top of the unsigned 64-bit range, where a double would lose its
    // last digits. The second comes as a string, and both forms must be read.
    if (r.url.ends_with("/v1/daily"))
      return answer(200, clock < kNoon + 86400 ? R"({"date":"2025-12-24","seed":18446744073709551557})"
                                               : R"({"date":"2025-12-25","seed":"12"})");
    return answer(500, "");
  };
  std::optional<OnlineLeaderboard::Daily> got;
  lb->fetchDaily([&](auto d) { got = d; });
  frames(*lb, 2);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->seed, 18446744073709551557ull);
  lb->fetchDaily([&](auto d) { got = d; });
  // Today's challenge is already known, so the second ask makes no request.
  EXPECT_EQ(asked, 1);
  clock += 86400;
  // The stored challenge is checked against the clock: a day later it no longer counts, and the
  // next ask goes to the server.
  EXPECT_FALSE(lb->daily());
  lb->fetchDaily([&](auto d) { got = d; });
  frames(*lb, 2);
  EXPECT_EQ(got->seed, 12u);
  EXPECT_EQ(got->date, "2025-12-25");
}

TEST_F(Online, ANewBestForAnyBoardIsWorthSending) {
  auto lb = open();
  // The second argument tells a daily climb from an ordinary run. With nothing noted yet, 10 is
  // already a best.
  EXPECT_TRUE(lb->beatsAnyBest(10, false));
  lb->noteRun(500, false);
  EXPECT_FALSE(lb->beatsAnyBest(400, false));
  EXPECT_TRUE(lb->beatsAnyBest(400, true));  // the daily climb's first run of the day
  // The daily climb has a board of its own: its runs neither raise nor need the others.
  lb->noteRun(600, true);
  EXPECT_FALSE(lb->beatsAnyBest(550, true));
  // 550 beats the ordinary best of 500; the 600 was noted for the daily climb alone.
  EXPECT_TRUE(lb->beatsAnyBest(550, false));
  clock += 86400;                                  // a new day: today's board is empty
  EXPECT_TRUE(lb->beatsAnyBest(100, false));
  lb->noteRun(100, false);
  // Equalling a best is not beating it.
  EXPECT_FALSE(lb->beatsAnyBest(100, false));
  clock += 7 * 86400;
  // 200 is below the all-time 500, but a week later the shorter boards are empty again, so it is
  // still worth sending.
  EXPECT_TRUE(lb->beatsAnyBest(200, false));
}

TEST_F(Online, AReplayIsFetchedByItsIdAndEveryFailureSaysWhy) {
  auto lb = open();
  http->answer = [](const HttpRequest& r) {
    // The length is given because the zero byte inside would otherwise end the string early: 7
    // letters and 3 more bytes make 10.
    if (r.url.ends_with("/v1/replays/55")) return answer(200, std::string("ALTRPLY\x1a\0\x01", 10));
    if (r.url.ends_with("/v1/replays/56")) return answer(404, R"({"error":"unknown replay","error_pt":"replay desconhecido"})");
    if (r.url.ends_with("/v1/replays/57")) return answer(502, "<html>bad gateway</html>");
    return answer(0, "", "connection refused");
  };
  struct Case {
    const char* id;
    bool asked;        // whether it reaches the network at all
    const char* bytes;  // nullptr: no file
    const char* why;
  };
  // The last four ids never become a request: an empty one, two that would change the path or
  // query of the address, and a number of 20 digits.
  const Case cases[] = {
      {"55", true, "ALTRPLY", ""},
      {"56", true, nullptr, "unknown replay"},
      {"57", true, nullptr, "the server answered 502"},
      {"58", true, nullptr, "no connection"},
      {"", false, nullptr, "not a run the server keeps"},
      {"../players/me", false, nullptr, "not a run the server keeps"},
      {"5?x=1", false, nullptr, "not a run the server keeps"},
      {"12345678901234567890", false, nullptr, "not a run the server keeps"},
  };
  for (const Case& c : cases) {
    const std::size_t before = http->sent.size();
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // replay.
    std::optional<std::optional<std::string>> got;
    std::string why = "?";
    lb->fetchReplay(c.id, [&](std::optional<std::string> bytes, std::string w) {
      got = std::move(bytes);
      why = std::move(w);
    });
    // Even an id refused on the spot is answered in a later frame, so a caller never has its
    // callback run inside fetchReplay.
    EXPECT_FALSE(got) << c.id << ": answered before a frame";
    frames(*lb, 2);
    ASSERT_TRUE(got) << c.id;
    EXPECT_EQ(http->sent.size() - before, c.asked ? 1u : 0u) << c.id;
    EXPECT_EQ(got->has_value(), c.bytes != nullptr) << c.id;
    if (c.bytes && *got) {
      // rfind with position 0 finds the text only at the very start, so this is a test of the
      // prefix.
      EXPECT_EQ((*got)->rfind(c.bytes, 0), 0u) << c.id;
    }
    EXPECT_EQ(why, c.why) << c.id;
  }
  // Nothing about it needs the player: no account was made.
  EXPECT_EQ(server.players, 0);
  // In Portuguese, the server's own Portuguese words and the game's.
  lb->setPortuguese(true);
  // 56 is told in the server's error_pt. The other three have no server text to use, so the words
  // are the game's own.
  for (const auto& [id, says] : {std::pair{"56", "replay desconhecido"}, std::pair{"57", "o servidor respondeu 502"},
                                 std::pair{"58", "sem conexão"}, std::pair{"x", "não é uma corrida do servidor"}}) {
    std::string why;
    lb->fetchReplay(id, [&](std::optional<std::string>, std::string w) { why = std::move(w); });
    frames(*lb, 2);
    EXPECT_EQ(why, says) << id;
  }
}

TEST_F(Online, AnAddressThatIsNotTakenFailsTheSetUpAndSendsNothing) {
  auto lb = open("http://altura.example.org");
  // Creating the client with a bad address does not throw; initialise does. The calls after it
  // must still work: the run goes to disk and no request leaves.
  EXPECT_THROW(lb->initialise({}), std::runtime_error);
  lb->queueRun("5");
  lb->signIn({});
  frames(*lb, 3);
  EXPECT_TRUE(http->sent.empty());
  EXPECT_EQ(filesIn(outbox()), 1u);  // kept for when a good address is set
}

}  // namespace
