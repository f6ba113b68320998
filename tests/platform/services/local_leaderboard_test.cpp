/*
 * Runs the local leaderboard against a temporary folder and a clock the test moves. Scores are
 * reported through one board object and often checked through another opened on the same folder,
 * so what is checked has been through the file. Other cases damage that file, make every call fail
 * or refuse a disk write, and look at the answers and at what is kept. Handlers are expected to
 * run before the call that takes them returns.
 */
#include "platform/services/leaderboard.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "platform/storage/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"
#include "support/disk_stand_in.h"
#include "support/test_engine.h"

namespace {

using eng::LocalLeaderboard;

struct Board : ::testing::Test {
  testsupport::TempDir dir;
  std::int64_t clock = 1766534400;  // 2025-12-24 00:00 UTC
  std::unique_ptr<LocalLeaderboard> open() {
    auto lb = std::make_unique<LocalLeaderboard>(dir.path());
    // Reads the fixture's clock at each call, so moving `clock` also moves time for a board
    // already open.
    lb->setClock([this] { return clock; });
    return lb;
  }
  std::string file() const { return dir.path() + "/" + LocalLeaderboard::kFileName; }
};

TEST_F(Board, KeepsReportsWithTheirDatesBestFirstAcrossRelaunches) {
  {
    auto lb = open();
    // Twelve scores, a day apart; the ten expected below end at 3, so 2 and 1 drop off the list.
    for (int score : {57, 12, 300, 57, 999, 1, 2, 3, 4, 5, 6, 7}) {
      bool answer = false;
      lb->reportScore(score, "CgkIu7XK9ZsPEAIQAQ", [&](bool ok) { answer = ok; });
      EXPECT_TRUE(answer);
      clock += 86400;
    }
  }
  auto lb = open();
  const LocalLeaderboard::Board b = lb->board();
  EXPECT_EQ(b.boardId, "CgkIu7XK9ZsPEAIQAQ");
  ASSERT_EQ(b.best.size(), LocalLeaderboard::kShown);
  const std::int64_t scores[] = {999, 300, 57, 57, 12, 7, 6, 5, 4, 3};
  for (std::size_t i = 0; i < b.best.size(); ++i) EXPECT_EQ(b.best[i].score, scores[i]) << i;
  // 999 was the fifth report, so it came four days after the first.
  EXPECT_EQ(b.best[0].when, 1766534400 + 4 * 86400);
  EXPECT_LT(b.best[2].when, b.best[3].when);  // a tie keeps the earlier first
}

TEST_F(Board, ADamagedFileFallsBackToTheCopyBeforeTheLastSave) {
  {
    auto lb = open();
    lb->reportScore(40, "B");
    lb->reportScore(80, "B");
  }
  // Only the main file is overwritten; the backup made by the second save still holds just the 40.
  std::ofstream(file(), std::ios::trunc) << "\x01garbage";
  auto lb = open();
  ASSERT_EQ(lb->board().best.size(), 1u);  // the backup holds the list before the last report
  EXPECT_EQ(lb->board().best[0].score, 40);
}

TEST_F(Board, DamagedLinesCostOnlyThemselves) {
  ASSERT_TRUE(eng::writeFileAtomically(file(),
                                       "altura-leaderboard 1\nboard B\nscore 10 100\nscore x y\nnonsense\nscore 30 300\n",
                                       false));
  auto lb = open();
  const auto b = lb->board("B");
  ASSERT_EQ(b.best.size(), 2u);
  EXPECT_EQ(b.best[0].score, 30);
  EXPECT_EQ(b.best[1].score, 10);
}

TEST_F(Board, FailingEveryCallThrowsOnSetUpAndAnswersNo) {
  auto lb = open();
  lb->setFailEveryCall(true);
  EXPECT_THROW(lb->initialise({}), std::runtime_error);
  EXPECT_THROW(lb->setDebugLogging(true), std::runtime_error);
  EXPECT_THROW(lb->activate(), std::runtime_error);
  int answers = 0;
  // A no adds 1 and a yes 10, so the total of 2 below means two answers, both no.
  lb->signIn([&](bool ok) { answers += ok ? 10 : 1; });
  lb->reportScore(5, "B", [&](bool ok) { answers += ok ? 10 : 1; });
  EXPECT_EQ(answers, 2);
  EXPECT_FALSE(lb->signedIn());
  int screens = 0;
  lb->setScreen([&](const LocalLeaderboard::Board&) { ++screens; });
  lb->showLeaderboard();
  EXPECT_EQ(screens, 0);
  EXPECT_EQ(lb->reports().size(), 1u);  // the call was made
  // Opened anew from the folder, so this shows the failed report never reached the file.
  EXPECT_TRUE(open()->board().best.empty());
}

TEST_F(Board, SignsInTheLocalPlayerAndShowsTheBoardItWasToldOf) {
  auto lb = open();
  lb->initialise({});
  lb->setDebugLogging(true);
  lb->activate();
  bool signedIn = false;
  lb->signIn([&](bool ok) { signedIn = ok; });
  EXPECT_TRUE(signedIn && lb->signedIn());
  lb->reportScore(42, "B");
  LocalLeaderboard::Board seen;
  lb->setScreen([&](const LocalLeaderboard::Board& b) { seen = b; });
  lb->showLeaderboard();
  EXPECT_TRUE(seen.signedIn);
  ASSERT_EQ(seen.best.size(), 1u);
  EXPECT_EQ(seen.best[0].score, 42);
}

TEST_F(Board, ABoardIdThatWouldBreakTheFileIsRefused) {
  auto lb = open();
  // Starts true, so false afterwards proves the handler was called.
  bool answer = true;
  // The id has a line of its own in the file, so the newline would split it in two.
  lb->reportScore(5, "two\nlines", [&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  EXPECT_TRUE(open()->board().best.empty());
}

}  // namespace

namespace {

// A list the full disk refused is kept and written at the next chance, like every save.
TEST(BoardOnTheEngine, AWriteRefusedByAFullDiskIsTriedAgain) {
  testsupport::TestEngine t;
  LocalLeaderboard& lb = *t.engine.services().localLeaderboard();
  const std::string file = t.engine.dataDir() + "/" + LocalLeaderboard::kFileName;
  {
    // Every write fails with ENOSPC while this object lives; its end at the closing brace lets the
    // retry below succeed.
    testsupport::DiskStandIn full(testsupport::failEvery(testsupport::DiskStep::Write, ENOSPC));
    lb.reportScore(777, "CgkIu7XK9ZsPEAIQAQ");
    EXPECT_FALSE(eng::fileExists(file));
    EXPECT_TRUE(t.engine.storage().failing());
  }
  t.engine.storage().retryPending();
  // A missing file is searched as empty text, so it fails this check without stopping the test.
  EXPECT_NE(eng::readWholeFile(file).value_or("").find("score 777 "), std::string::npos);
  EXPECT_FALSE(t.engine.storage().failing());
}

}  // namespace
