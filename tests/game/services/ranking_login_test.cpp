/*
 * Checks the start-up of the ranking service: which client calls are made, in what order, and what
 * is logged when one fails. Recording stands in for the client and notes each call in a list owned
 * by the fixture. Login::run builds a fresh engine with it, adds the component and runs two
 * frames, so a test sets the failing step or the environment first and reads `calls` and `lines`
 * afterwards.
 */
#include "game/services/ranking_login.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/services/leaderboard_ids.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "support/test_engine.h"

namespace {

// A client that records the calls and can fail at a named step.
class Recording : public eng::Leaderboard {
 public:
  std::vector<std::string>* calls;
  std::string failAt;
  Recording(std::vector<std::string>* c, std::string fail) : calls(c), failAt(std::move(fail)) {}
  // Notes the name before throwing, so a failing step is itself in the list. An empty failAt
  // matches no step.
  void step(const std::string& name) {
    calls->push_back(name);
    if (name == failAt) throw std::runtime_error(name + " refused");
  }
  Configuration buildConfiguration() override { return step("configuration"), Configuration{}; }
  void initialise(const Configuration&) override { step("initialise"); }
  void setDebugLogging(bool) override { step("debug logging"); }
  void activate() override { step("activate"); }
  void signIn(std::function<void(bool)> done) override {
    step("sign in");
    done(false);  // refused: the game goes on all the same
  }
  void reportScore(std::int64_t, const std::string&, std::function<void(bool)>) override { step("report"); }
  void showLeaderboard() override { step("show"); }
  bool signedIn() const override { return false; }
};

struct Login : ::testing::Test {
  std::vector<std::string> calls, lines;
  void run(const std::string& failAt) {
    testsupport::TestEngine t;
    t.engine.services().setLeaderboard(std::make_unique<Recording>(&calls, failAt));
    t.engine.createObject("Ranking").addComponent<game::RankingLogin>();
    // Set after the engine is built and cleared before it is destroyed, so only lines logged
    // during the two frames are counted.
    eng::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    t.engine.runFrame(1.0f / 60);
    t.engine.runFrame(1.0f / 60);  // once only, before the first frame
    eng::setLogSink({});
  }
};

TEST_F(Login, TheSetUpRunsInOrderAndAFailingStepSkipsTheRestWithOneLine) {
  const std::vector<std::string> all{"configuration", "initialise", "debug logging", "activate", "sign in"};
  // The extra last pass has no failing step. With fail = 1, "initialise" throws: two calls are
  // recorded and one line is logged.
  for (std::size_t fail = 0; fail <= all.size(); ++fail) {
    calls.clear();
    lines.clear();
    run(fail < all.size() ? all[fail] : "");
    const std::size_t made = fail < all.size() ? fail + 1 : all.size();
    EXPECT_EQ(calls, std::vector<std::string>(all.begin(), all.begin() + made)) << fail;
    EXPECT_EQ(lines.size(), fail < all.size() ? 1u : 0u) << fail;
  }
}

TEST_F(Login, ABoardIdNotInTheServiceFormIsASetUpError) {
  // The refused ids are, in turn, one with a dot and an underscore, one a character short, one a
  // character long, and one of the right length ending in a hyphen.
  const struct {
    const char* id;
    bool ok;
  } cases[] = {{"CgkIu7XK9ZsPEAIQAQ", true}, {"altura.best_height", false}, {"CgkIu7XK9ZsPEAIQA", false},
               {"CgkIu7XK9ZsPEAIQAQQ", false}, {"CgkIu7XK9ZsPEAIQA-", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(game::isLeaderboardId(c.id), c.ok);
    setenv("ALTURA_LEADERBOARD_ID", c.id, 1);
    calls.clear();
    lines.clear();
    run("");
    // Cleared before the assertions, since a fatal one would leave the test with the variable
    // still set for later tests.
    unsetenv("ALTURA_LEADERBOARD_ID");
    EXPECT_EQ(calls.size(), c.ok ? 5u : 0u);
    ASSERT_EQ(lines.size(), c.ok ? 0u : 1u);
    if (!c.ok) EXPECT_NE(lines[0].find(c.id), std::string::npos);
  }
  EXPECT_TRUE(game::isLeaderboardId(game::QuillanServices::leaderboard_ranking()));
}

}  // namespace
