#include <gtest/gtest.h>

#include "game/run/real_run.h"
#include "game/run/reset_button.h"
#include "game/scenes/run_interface.h"

namespace {

// The restart itself leaves game time alone, running or paused, during the run or after it.
TEST(Restart, ReloadsTheRunWithTheTimeScaleItHad) {
  struct Case {
    float scale;
    bool over;
  };
  for (const Case c : {Case{1, false}, Case{1, true}, Case{0, false}, Case{0, true}}) {
    testsupport::RealRun run;
    run.steps(5);
    if (c.over) {
      run.control()->GameOver = true;
      run.steps(1);
    }
    run.e.clock().setTimeScale(c.scale);
    run.find(game::runui::kCanvas)->getComponent<game::Reset_Button>()->RestartGame();
    run.steps(1);
    EXPECT_EQ(run.runLoads, 2) << c.scale << c.over;
    EXPECT_EQ(run.e.clock().timeScale(), c.scale) << c.scale << c.over;
    ASSERT_NE(run.control(), nullptr);
    EXPECT_FALSE(run.control()->GameOver) << c.scale << c.over;
  }
}

}  // namespace
