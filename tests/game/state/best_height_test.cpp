/*
 * Follows the best height from the end of a run to the save file and the leaderboard. The
 * controller reads the stored best when its scene loads, and once GameOver is set in the run scene
 * it compares the player's height with that best. A higher one is saved to Save01.save and
 * reported once. A test that needs a stored best must write it before load(), because a later
 * change on disk would not be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/services/leaderboard_ids.h"
#include "game/state/record_keeping.h"
#include "game/state/stand_in_run.h"
#include "platform/core/log.h"
#include "platform/services/leaderboard.h"
#include "platform/services/services.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/xml_record.h"

namespace {

struct BestHeight : ::testing::Test {
  standin::StandInRun run;

  const std::vector<eng::LocalLeaderboard::Report>& reports() {
    // The cast is to a reference, so a different leaderboard service would throw std::bad_cast and
    // not pass as an empty list.
    return dynamic_cast<eng::LocalLeaderboard&>(run.e.services().leaderboard()).reports();
  }
  std::optional<int> bestOnDisk() const {
    auto bytes = run.file("Save01.save");
    game::SaveData read;
    // A missing file and an unreadable one both come back as no value.
    if (!bytes || eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded) return std::nullopt;
    return read.TopScoreS;
  }
  void storeBest(int best) {
    // Starts from the run's own record so that the name, and with it the file, stays the one the
    // controller loads.
    game::SaveData stored = run.best;
    stored.TopScoreS = best;
    ASSERT_TRUE(game::saveRecord(run.e, stored));
  }
  void endRunAt(int height) {
    run.player->topScore = height;
    run.frames(2);
    run.player->GameOver = true;
  }
};

TEST_F(BestHeight, FirstRunEndingAt57SavesAndReports57Once) {
  run.load();
  EXPECT_FALSE(run.controller->hasLoaded);
  endRunAt(57);
  run.frame();
  EXPECT_EQ(bestOnDisk(), 57);
  EXPECT_EQ(run.controller->activeSave.TopScoreS, 57);
  EXPECT_EQ(run.controller->TopScoreS, 57);

  // GameOver stays set through ten more frames, which must not add a second report.
  run.frames(10);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].score, 57);
  EXPECT_EQ(reports()[0].boardId, game::leaderboardId());
}

TEST_F(BestHeight, OnlyARunAboveTheBestIsSavedAndReported) {
  struct Case {
    int height;
    bool beaten;
  };
  for (Case c : {Case{101, true}, Case{100, false}, Case{40, false}, Case{0, false}}) {
    // A new run for each height keeps the reports and files of one case out of the next. Against a
    // stored 100, a run of 101 is saved and reported, while 100 and below leave it alone.
    standin::StandInRun fresh;
    game::SaveData stored = fresh.best;
    stored.TopScoreS = 100;
    ASSERT_TRUE(game::saveRecord(fresh.e, stored));
    fresh.load();
    ASSERT_TRUE(fresh.controller->hasLoaded);
    ASSERT_EQ(fresh.controller->TopScoreS, 100);

    fresh.player->topScore = c.height;
    fresh.player->GameOver = true;
    fresh.frames(5);
    auto& board = dynamic_cast<eng::LocalLeaderboard&>(fresh.e.services().leaderboard());
    EXPECT_EQ(board.reports().size(), c.beaten ? 1u : 0u) << c.height;
    EXPECT_EQ(fresh.controller->activeSave.TopScoreS, c.beaten ? c.height : 100) << c.height;
    game::SaveData onDisk;
    eng::readRecordXml(*fresh.file("Save01.save"), onDisk);
    EXPECT_EQ(onDisk.TopScoreS, c.beaten ? c.height : 100) << c.height;
  }
}

TEST_F(BestHeight, NothingIsSavedBeforeTheEndHowEverHighTheRun) {
  run.load();
  run.player->topScore = 500;
  run.frames(5);
  EXPECT_FALSE(bestOnDisk());
  EXPECT_TRUE(reports().empty());
}

TEST_F(BestHeight, OutsideTheRunSceneTheControllerOnlyLoads) {
  storeBest(250);
  run.load("Menu");
  EXPECT_TRUE(run.controller->hasLoaded);
  EXPECT_EQ(game::GameController::instance->activeSave.TopScoreS, 250);
  run.player->topScore = 900;
  run.player->GameOver = true;
  run.frames(5);
  // In the Menu scene even a height of 900 with GameOver set leaves 250 on disk.
  EXPECT_EQ(bestOnDisk(), 250);
  EXPECT_TRUE(reports().empty());
}

TEST_F(BestHeight, ARestartReadsTheNewBestBack) {
  run.load();
  endRunAt(57);
  run.frames(2);
  run.load();
  EXPECT_EQ(run.controller->activeSave.TopScoreS, 57);
  endRunAt(57);
  run.frames(3);
  EXPECT_EQ(reports().size(), 1u);  // equalling the best is not beating it
}

}  // namespace

namespace {

TEST_F(BestHeight, AReportTheServiceRefusesStillSavesAndOnlyLeavesOutTheDebugLine) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail);
    standin::StandInRun fresh;
    fresh.e.services().localLeaderboard()->setFailEveryCall(fail);
    fresh.load();
    std::vector<std::string> lines;
    eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    fresh.player->topScore = 57;
    fresh.frames(2);
    fresh.player->GameOver = true;
    fresh.frames(3);
    // The sink holds a reference to lines, which ends with this pass of the loop, so it has to be
    // taken out first.
    eng::setLogSink({});
    EXPECT_EQ(fresh.e.services().localLeaderboard()->reports().size(), 1u);  // the call is made
    const bool reported = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("reported to the leaderboard") != std::string::npos;
    });
    EXPECT_EQ(reported, !fail);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("best height saved") != std::string::npos; }));
  }
}

}  // namespace
