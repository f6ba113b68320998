/*
 * Checks pausing from the component up to the real scene. The first test calls PausarGame and
 * ResumeGame directly against the clock's time scale; the others tap the scene's buttons or feed
 * in a window event, then read the time scale, the panels, the audio log and the load counters.
 * The rule behind them is that a scale of exactly 1 means running and exactly 0 means paused, and
 * that a way out of the run puts the scale back to 1.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/art/sounds.h"
#include "game/run/pause.h"
#include "game/run/real_run.h"
#include "game/run/tags.h"
#include "game/scenes/run_interface.h"
#include "game/state/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

namespace ui = game::runui;

enum class Press { Pause, Resume };

// The component alone, with a stand-in panel.
TEST(Pause, OnlyExactlyRunningPausesAndOnlyExactlyPausedResumes) {
  struct Case {
    float scale;
    std::vector<Press> presses;
    float wantScale;
    bool wantPanel;
  };
  const Case cases[] = {
      {1, {Press::Pause}, 0, true},
      {1, {Press::Pause, Press::Pause}, 0, true},  // twice: still paused
      {1, {Press::Resume}, 1, false},               // resume while running: nothing
      {1, {Press::Pause, Press::Resume}, 1, false},
      {1, {Press::Pause, Press::Resume, Press::Resume, Press::Pause}, 0, true},
      {0.5f, {Press::Pause}, 0.5f, false},  // neither exactly 1 nor exactly 0
      {0.5f, {Press::Resume}, 0.5f, false},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so no scale or panel state carries over.
    testsupport::TestEngine t;
    eng::GameObject& panel = t.engine.createObject("pause_Txt");
    panel.setActive(false);
    auto& pause = t.engine.createObject("Pausa").addComponent<game::Pause>();
    pause.pause_Txt = panel.ref();
    t.engine.clock().setTimeScale(c.scale);
    // No frame passes between the calls, so each acts at once on the scale the last one left.
    // Pause, Resume, Resume, Pause goes from 1 through 0, 1 and 1 to 0, with the panel up.
    for (Press p : c.presses) p == Press::Pause ? pause.PausarGame() : pause.ResumeGame();
    EXPECT_EQ(t.engine.clock().timeScale(), c.wantScale) << c.scale << " after " << c.presses.size();
    EXPECT_EQ(panel.activeSelf(), c.wantPanel) << c.scale << " after " << c.presses.size();
  }
}

struct Paused : ::testing::Test {
  testsupport::RealRun run;
  // Platforms carry one of two tags, so a count of one tag could miss new ones.
  int platforms() const { return run.e.countWithTag(game::tags::kPlat) + run.e.countWithTag(game::tags::kPlat2); }
};

TEST_F(Paused, ThePauseButtonFreezesTheRunAndResumeLetsItGo) {
  run.steps(10);
  ASSERT_TRUE(run.tap(ui::kPauseButton));
  EXPECT_EQ(run.e.clock().timeScale(), 0.0f);
  EXPECT_TRUE(run.shown(ui::kPausePanel));
  const eng::Vec3 at = run.hero()->position();
  const int count = platforms();
  // Frames still run during a pause; only game time stands still. An unchanged position and
  // platform count show that neither movement nor spawning went on.
  run.steps(60);
  EXPECT_EQ(run.hero()->position(), at);
  EXPECT_EQ(platforms(), count);

  // The button has to answer at a time scale of 0, or a paused run could not be resumed.
  ASSERT_TRUE(run.tap(ui::kResumeButton));
  EXPECT_EQ(run.e.clock().timeScale(), 1.0f);
  run.steps(60);
  EXPECT_FALSE(run.shown(ui::kPausePanel));
  EXPECT_NE(run.hero()->position(), at);
}

// A hidden window or browser tab, or one that lost the focus, pauses a running run; an
// ended run keeps its own panel.
TEST(PauseAway, LosingTheWindowPausesARunningRunOnly) {
  for (const Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}) {
    for (const bool over : {false, true}) {
      testsupport::RealRun run;
      run.steps(5);
      if (over) {
        // Set by hand instead of by a fall; the two steps let the scene react to the end before
        // the window goes away.
        run.control()->GameOver = true;
        run.steps(2);
      }
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = away;
      // The event goes straight to the input handler, so no real window is needed; the run acts on
      // it in the step that follows.
      eng::handleSdlEvent(run.e.input(), e);
      run.steps(1);
      EXPECT_EQ(run.e.clock().timeScale(), over ? 1.0f : 0.0f) << int(away) << " over " << over;
      EXPECT_EQ(run.shown(ui::kPausePanel), !over) << int(away) << " over " << over;
      if (!over) {
        // Coming back does not resume on its own: the player does, from the panel.
        run.steps(30);
        EXPECT_EQ(run.e.clock().timeScale(), 0.0f);
        ASSERT_TRUE(run.tap(ui::kResumeButton));
        EXPECT_EQ(run.e.clock().timeScale(), 1.0f);
      }
    }
  }
}

TEST(PauseClick, TheButtonsClickUnlessEffectsAreOff) {
  for (const int efc : {0, 1}) {
    testsupport::RealRun run;
    run.e.prefs().setInt(game::prefs::kEfc, efc);
    run.steps(2);
    ASSERT_TRUE(run.tap(ui::kPauseButton));
    ASSERT_TRUE(run.tap(ui::kResumeButton));
    int clicks = 0;
    for (const auto& p : run.e.audio().log())
      if (p.clip == game::art::sounds::button()->name) ++clicks;
    // One click for each of the two taps, and none with Efc at 1.
    EXPECT_EQ(clicks, efc == 1 ? 0 : 2) << "Efc " << efc;
  }
}

// Every way out of the run gives time back first, so the next scene never starts frozen.
TEST(PausedLeaving, TheWaysOutResumeBeforeLeaving) {
  struct Case {
    const char* button;
    bool fromPause;
    bool menuExists;
    // runLoads includes the constructor's load: 2 means a new run was started, 1 that the run was
    // left for the menu.
    int runLoads, menuLoads;  // after the one load at the start
  };
  const Case cases[] = {
      {ui::kPauseRestartButton, true, true, 2, 0},
      {ui::kPauseMenuButton, true, true, 1, 1},
      {ui::kPauseMenuButton, true, false, 2, 0},  // no start menu in this build: a new run
      {ui::kRestartButton, false, true, 2, 0},
      {ui::kMenuButton, false, true, 1, 1},
      {ui::kMenuButton, false, false, 2, 0},
  };
  for (const Case& c : cases) {
    testsupport::RealRun run(c.menuExists);
    run.steps(5);
    if (c.fromPause) {
      ASSERT_TRUE(run.tap(ui::kPauseButton));
    } else {
      // One step with the flag set brings up the end panel, whose buttons tap() would refuse while
      // hidden.
      run.control()->GameOver = true;
      run.steps(1);
    }
    ASSERT_TRUE(run.tap(c.button)) << c.button;
    // Read before another frame runs, so the tap itself must have restored the scale. The check
    // after the step covers the newly loaded scene.
    EXPECT_EQ(run.e.clock().timeScale(), 1.0f) << c.button;
    run.steps(1);
    EXPECT_EQ(run.runLoads, c.runLoads) << c.button;
    EXPECT_EQ(run.menuLoads, c.menuLoads) << c.button;
    EXPECT_EQ(run.e.clock().timeScale(), 1.0f) << c.button;
    if (c.runLoads == 2) {
      EXPECT_FALSE(run.shown(ui::kPausePanel)) << c.button;
      EXPECT_TRUE(run.shown(ui::kPauseButton)) << c.button;
      EXPECT_FALSE(run.control()->GameOver) << c.button;
    }
  }
}

}  // namespace
