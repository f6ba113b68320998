/*
 * Feeds made-up SDL window and controller events through eng::handleSdlEvent and checks when the
 * run stops and starts again. The fixture loads the run scene, send() delivers one event and plays
 * one frame, and paused() reads the outcome from the clock and the pause panel. A finished run and
 * the menu must keep their clock running.
 */
#include "game/run/auto_pause.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/run/control_player.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/scene_list.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"
#include "support/test_engine.h"

namespace {

// Fields not set here stay zero.
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event padEvent(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

struct AutoPauseTest : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override {
    game::registerScenes(e, {});
    ASSERT_TRUE(e.loadSceneNow(game::scenes::kJogo));
    t.frames(3);
  }
  // The frame after the event gives the game a chance to react before the test looks.
  void send(const SDL_Event& ev) {
    eng::handleSdlEvent(e.input(), ev);
    e.runFrame(1.0f / 60);
  }
  // Both signs are required: a stopped clock without the panel, or a panel over a running clock,
  // does not count as paused.
  bool paused() const {
    const eng::GameObject* panel = e.find(game::runui::kPausePanel);
    return e.clock().timeScale() == 0 && panel && panel->activeInHierarchy();
  }
};

TEST_F(AutoPauseTest, LookingAwayPausesTheRunAndOnlyThePlayerResumesIt) {
  // Each round ends with the run resumed, so the second kind of event also starts from a running
  // clock.
  for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    send(windowEvent(away));
    EXPECT_TRUE(paused()) << static_cast<int>(away);
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    send(windowEvent(SDL_WINDOWEVENT_RESTORED));
    t.frames(10);
    EXPECT_TRUE(paused()) << "coming back does not resume by itself";
    send(padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    EXPECT_FALSE(paused()) << "Start resumes";
    EXPECT_EQ(e.clock().timeScale(), 1.0f);
  }
  send(padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
  EXPECT_TRUE(paused()) << "Start pauses";
}

TEST_F(AutoPauseTest, ARunThatIsOverIsLeftAlone) {
  // Setting the flag by hand spares playing to a real end; the frames after it let the scene run
  // with it before the focus goes.
  e.findWithTag("Play")->getComponent<game::ControlPlayer>()->GameOver = true;
  t.frames(2);
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(paused());
  EXPECT_EQ(e.clock().timeScale(), 1.0f);
}

// Uses an engine of its own because the fixture would load the run scene.
TEST(AutoPauseMenu, LosingTheFocusInTheMenuChangesNothing) {
  testsupport::TestEngine t;
  game::registerScenes(t.engine, {});
  ASSERT_TRUE(t.engine.loadSceneNow(game::scenes::kMenu));
  t.frames(2);
  eng::handleSdlEvent(t.engine.input(), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  t.frames(5);
  EXPECT_EQ(t.engine.scenes().active().name, game::scenes::kMenu);
  EXPECT_EQ(t.engine.clock().timeScale(), 1.0f);
}

}  // namespace
