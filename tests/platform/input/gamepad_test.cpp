/*
 * Feeds made-up SDL controller events to an Input and reads what the game would see: focus moves,
 * accept, back, pause, the horizontal axis and the tilt. Events only take effect through
 * handleSdlEvent followed by advance(), which also ends the presses of the frame before. No real
 * controller is needed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"

namespace {

using Move = eng::Input::FocusMove;

SDL_Event button(Uint8 which, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = which;
  return e;
}

SDL_Event axis(Uint8 which, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = which;
  // Scales -1..1 to -32767..32767, so 0.1 becomes 3276.
  e.caxis.value = static_cast<Sint16>(value * 32767);
  return e;
}

TEST(Gamepad, ButtonsWalkPressGoBackAndPause) {
  struct Case {
    Uint8 button;
    bool move, accept, back, pause;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, true, false, false, false},
      {SDL_CONTROLLER_BUTTON_A, false, true, false, false},
      {SDL_CONTROLLER_BUTTON_B, false, false, true, false},
      {SDL_CONTROLLER_BUTTON_BACK, false, false, true, false},
      {SDL_CONTROLLER_BUTTON_START, false, false, false, true},
  };
  for (const Case& c : cases) {
    // A fresh Input for each button, so that nothing held or pressed carries over to the next
    // case.
    eng::Input in;
    in.attachDevices(eng::makeSdlInputDevices());
    eng::handleSdlEvent(in, button(c.button, true));
    in.advance(1.0f / 60);
    EXPECT_EQ(!in.focusMoves().empty(), c.move) << static_cast<int>(c.button);
    EXPECT_EQ(in.acceptPressed(), c.accept) << static_cast<int>(c.button);
    EXPECT_EQ(in.backPressed(), c.back) << static_cast<int>(c.button);
    EXPECT_EQ(in.pausePressed(), c.pause) << static_cast<int>(c.button);
    eng::handleSdlEvent(in, button(c.button, false));
    in.advance(1.0f / 60);
    // Accept alone is also checked on its release; the other presses must simply be gone by this
    // second frame.
    EXPECT_EQ(in.acceptReleased(), c.accept) << static_cast<int>(c.button);
    EXPECT_FALSE(in.backPressed() || in.pausePressed() || !in.focusMoves().empty()) << "one frame only";
  }
}

TEST(Gamepad, TheDpadSteersLikeTheArrowsAndTheStickLikeATilt) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  eng::handleSdlEvent(in, button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
  in.advance(1.0f / 60);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
  EXPECT_GT(in.tiltX(), 0.0f) << "held like a key, the tilt eases over";
  eng::handleSdlEvent(in, button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
  // One second of frames lets the eased tilt settle back, so the stick checks below start from the
  // centre.
  for (int i = 0; i < 60; ++i) in.advance(1.0f / 60);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.0f);

  // Sets how far full input tilts: with 0.5, the stick at -1 gives a tilt of -0.5 while the axis
  // still reads -1.
  in.setKeyboardTiltRange(0.5f);
  eng::handleSdlEvent(in, axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f));
  in.advance(1.0f / 60);
  EXPECT_FLOAT_EQ(in.tiltX(), 0.0f) << "inside the dead zone";
  eng::handleSdlEvent(in, axis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
  in.advance(1.0f / 60);
  EXPECT_NEAR(in.tiltX(), -0.5f, 1e-3) << "a full push tilts as far as a held key";
  EXPECT_NEAR(in.axis("Horizontal"), -1.0f, 1e-3);
  ASSERT_EQ(in.focusMoves().size(), 1u) << "a flick moves the focus once";
  EXPECT_EQ(in.focusMoves()[0], Move::Left);
  // Still pushed far left, so this is the same flick and not a new one.
  eng::handleSdlEvent(in, axis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f));
  in.advance(1.0f / 60);
  EXPECT_TRUE(in.focusMoves().empty()) << "not again until the stick comes back";
}

}  // namespace
