#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/menus/aviso_breve.h"
#include "platform/core/engine.h"
#include "support/test_engine.h"

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// Asks to be woken `in` seconds from now, in its frames until told otherwise.
struct Asks : eng::Component {
  double in = kNever;
  void update() override {
    if (std::isfinite(in)) engine().wakeWithin(in);
  }
};

TEST(EngineWake, TheNearestWakeOfAFrameCountsAndIsForgottenOnceNoLongerAsked) {
  testsupport::TestEngine t;
  EXPECT_EQ(t.engine.nextWake(), kNever);
  auto& far = t.engine.createObject("Far").addComponent<Asks>();
  auto& near = t.engine.createObject("Near").addComponent<Asks>();
  far.in = 5;
  near.in = 0.25;
  t.frames(1);
  EXPECT_DOUBLE_EQ(t.engine.nextWake(), 0.25);
  near.in = kNever;
  t.frames(1);
  EXPECT_DOUBLE_EQ(t.engine.nextWake(), 5);
  far.in = -1;  // overdue: at once
  t.frames(1);
  EXPECT_EQ(t.engine.nextWake(), 0);
  far.in = kNever;
  t.frames(1);
  EXPECT_EQ(t.engine.nextWake(), kNever);
  // Asked between frames (a script's next event), it counts for the next frame alone.
  t.engine.wakeWithin(0.5);
  EXPECT_EQ(t.engine.nextWake(), kNever);
  t.frames(1);
  EXPECT_DOUBLE_EQ(t.engine.nextWake(), 0.5);
  t.frames(1);
  EXPECT_EQ(t.engine.nextWake(), kNever);
}

// A destroy due later is a wake too, in real seconds at the clock's scale; stopped time
// brings nothing due.
TEST(EngineWake, ADelayedDestroyIsDueAtTheClocksScale) {
  struct Case {
    float scale;
    double expected;
  };
  for (const Case& c : {Case{1, 2}, Case{0.5f, 4}, Case{0, kNever}}) {
    SCOPED_TRACE(c.scale);
    testsupport::TestEngine t;
    t.engine.clock().setTimeScale(c.scale);
    t.engine.destroy(&t.engine.createObject("Later"), 2);
    if (std::isfinite(c.expected))
      EXPECT_NEAR(t.engine.nextWake(), c.expected, 1e-4);
    else
      EXPECT_EQ(t.engine.nextWake(), kNever);
  }
}

TEST(EngineWake, ABriefNoticeAsksToBeWokenWhenItGoes) {
  testsupport::TestEngine t;
  game::avisoBreve(t.engine, "Saved");
  t.frames(30, 0.05f);
  EXPECT_NEAR(t.engine.nextWake(), game::kAvisoBreveSeconds - 1.5, 1e-3);
  t.frames(40, 0.05f);
  EXPECT_EQ(t.engine.find(game::kAvisoBreve), nullptr);
  EXPECT_EQ(t.engine.nextWake(), kNever);
}

}  // namespace
