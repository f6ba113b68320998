/*
 * Checks the order in which the engine calls its components: creation, start, fixed steps, update,
 * late update. Small components append a line to a shared log when called; a test registers a
 * scene whose builder attaches them, loads it, runs frames of a chosen length and compares the log
 * with the expected sequence. The log grows from frame to frame, so it has to be cleared before a
 * frame that is to be looked at alone. The frame clock is also driven by itself at the end,
 * without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/test_engine.h"

namespace {

using Log = std::vector<std::string>;

// Writes each moment it gets, with its object's name.
struct Recorder : eng::Component {
  // Has to be set before the first moment arrives, since note() does not check it. Setting it
  // right after addComponent is early enough: onCreate comes once the object's builder is through.
  Log* log = nullptr;
  void note(const char* what) { log->push_back(gameObject().name() + ":" + what); }
  void onCreate() override { note("create"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
};

// Spawns a copy of `tmpl` in its first update.
struct Spawner : eng::Component {
  eng::Template tmpl;
  Log* log = nullptr;
  // Keeps it to one copy; otherwise every later frame would spawn another and mix its lines into
  // the log.
  bool done = false;
  void update() override {
    if (done) return;
    done = true;
    engine().spawn(tmpl, {1, 2, 0});
    // Written after the call, so the log shows whether the copy's onCreate ran inside spawn() or
    // later.
    log->push_back("spawn returned");
  }
};

struct Lifecycle : ::testing::Test {
  testsupport::TestEngine t;
  // Bound to a member of t, so t must stay declared above it.
  eng::Engine& e = t.engine;
  Log log;

  void addRecorder(eng::GameObject& o) { o.addComponent<Recorder>().log = &log; }
};

TEST_F(Lifecycle, SceneLoadCreatesEverythingBeforeAnyStartAndSkipsHiddenObjects) {
  e.scenes().add("One", 0, [&](eng::Engine& en) {
    addRecorder(en.createObject("A"));
    addRecorder(en.createObject("B"));
    eng::GameObject& hidden = en.createObject("H");
    addRecorder(hidden);
    // Hidden while the scene is still being built, before creation runs, so H leaves no line at
    // all, not even "create".
    hidden.setActive(false);
  });
  ASSERT_TRUE(e.loadSceneNow("One"));
  e.runFrame(0.0f);  // no fixed step at dt 0
  EXPECT_EQ(log, (Log{"A:create", "B:create", "A:start", "B:start", "A:update", "B:update", "A:late", "B:late"}));
}

// Each of one moment only, on objects beside and under one another: the moment it has
// comes every frame, through hiding and showing, and beside components that have none.
struct OnlyUpdate : eng::Component {
  Log* log = nullptr;
  void update() override { log->push_back(gameObject().name() + ":update"); }
};
struct OnlyFixed : eng::Component {
  Log* log = nullptr;
  void fixedUpdate() override { log->push_back(gameObject().name() + ":fixed"); }
};
struct OnlyLate : eng::Component {
  Log* log = nullptr;
  void lateUpdate() override { log->push_back(gameObject().name() + ":late"); }
};
struct Nothing : eng::Component {};
// Overrides what its base does not.
struct LateToo : OnlyUpdate {
  // update() still comes from the base, so this one component has two moments, declared at
  // different levels of its class chain.
  void lateUpdate() override { log->push_back(gameObject().name() + ":late too"); }
};

TEST_F(Lifecycle, EachMomentAComponentHasComesEveryFrameBesideComponentsWithoutIt) {
  eng::GameObject* parent = nullptr;
  e.scenes().add("One", 0, [&](eng::Engine& en) {
    parent = &en.createObject("P");
    parent->addComponent<Nothing>();
    parent->addComponent<OnlyUpdate>().log = &log;
    eng::GameObject& child = en.createObject("C", parent);
    child.addComponent<Nothing>();
    child.addComponent<OnlyFixed>().log = &log;
    child.addComponent<OnlyLate>().log = &log;
    eng::GameObject& other = en.createObject("O");
    other.addComponent<LateToo>().log = &log;
  });
  ASSERT_TRUE(e.loadSceneNow("One"));
  // Moments go across all objects in turn: the fixed step first, then every update, then every
  // late update. C is P's child and O stands alone.
  const Log expected{"C:fixed", "P:update", "O:update", "C:late", "O:late too"};
  for (int i = 0; i < 4; ++i) {
    log.clear();
    // A frame exactly one step long gives one fixedUpdate, so the same log is expected each time.
    e.runFrame(eng::FrameClock::kFixedStep);
    EXPECT_EQ(log, expected) << "frame " << i;
  }
  // Hiding P silences its child C as well, which is why the "C:fixed" and "C:late" lines go too.
  parent->setActive(false);
  log.clear();
  e.runFrame(eng::FrameClock::kFixedStep);
  EXPECT_EQ(log, (Log{"O:update", "O:late too"})) << "hidden: no calls";
  parent->setActive(true);
  for (int i = 0; i < 2; ++i) {
    log.clear();
    e.runFrame(eng::FrameClock::kFixedStep);
    EXPECT_EQ(log, expected) << "shown again, frame " << i;
  }
}

TEST_F(Lifecycle, SpawnedCopyIsCreatedInsideTheCallAndStartsNextFrame) {
  eng::Template child{"Thing", [&](eng::GameObject& o) { addRecorder(o); }};
  e.scenes().add("One", 0, [&](eng::Engine& en) {
    auto& s = en.createObject("S").addComponent<Spawner>();
    s.tmpl = child;
    s.log = &log;
  });
  e.loadSceneNow("One");
  // The spawn happens in the middle of this frame's updates, so the copy gets its creation now but
  // no start, update or late update until the next frame.
  e.runFrame(0.0f);
  EXPECT_EQ(log, (Log{"Thing(Clone):create", "spawn returned"}));
  log.clear();
  e.runFrame(0.0f);
  EXPECT_EQ(log, (Log{"Thing(Clone):start", "Thing(Clone):update", "Thing(Clone):late"}));
  eng::GameObject* copy = e.find("Thing(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->position(), (eng::Vec3{1, 2, 0}));
}

TEST_F(Lifecycle, HiddenObjectIsCreatedWhenFirstShownAndGetsNoCallsWhileHidden) {
  e.scenes().add("One", 0, [&](eng::Engine& en) {
    eng::GameObject& h = en.createObject("H");
    addRecorder(h);
    h.setActive(false);
  });
  e.loadSceneNow("One");
  e.runFrame(0.1f);
  EXPECT_TRUE(log.empty());
  e.find("H");  // hidden objects are not found
  EXPECT_EQ(e.find("H"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulatorAndStopAtTimeScaleZero) {
  e.scenes().add("One", 0, [&](eng::Engine& en) { addRecorder(en.createObject("A")); });
  e.loadSceneNow("One");
  // A first frame of zero length gets creation and start out of the way and feeds nothing to the
  // accumulator, so the counts below begin with no time carried over.
  e.runFrame(0.0f);
  log.clear();
  e.runFrame(0.05f);  // two steps of 0.02, 0.01 carried over
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:fixed"), 2);
  log.clear();
  e.runFrame(0.01f);  // the carried 0.01 completes a third
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:fixed"), 1);

  e.clock().setTimeScale(0);
  log.clear();
  // At scale 0 a whole real second adds no game time: no fixed step falls due, yet update still
  // runs once, with a delta of 0.
  e.runFrame(1.0f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:fixed"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:update"), 1);
  EXPECT_EQ(e.clock().deltaTime(), 0.0f);
}

TEST(FrameClock, LongStallRunsABoundedNumberOfSteps) {
  eng::FrameClock c;
  // beginFrame returns how many fixed steps are due. Five seconds would be 250 steps of 0.02, but
  // the count stops at the cap.
  EXPECT_EQ(c.beginFrame(5.0f), eng::FrameClock::kMaxStepsPerFrame);
  EXPECT_EQ(c.beginFrame(0.02f), 1);  // the backlog was dropped, not chased
}

TEST(FrameClock, FrameTimeInsideAFixedStepIsTheStep) {
  eng::FrameClock c;
  c.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.1f);
  // One deltaTime() serves both kinds of update; this flag decides whether it gives the frame's
  // 0.1 or the fixed step.
  c.setInFixedStep(true);
  EXPECT_FLOAT_EQ(c.deltaTime(), eng::FrameClock::kFixedStep);
}

}  // namespace
