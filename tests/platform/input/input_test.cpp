/*
 * Drives eng::Input with hand-built SDL events and checks the tilt, axes, flags and settings it
 * reports. The small helpers build an event and hand it straight to eng::handleSdlEvent, so no
 * window, controller or SDL event queue takes part. Keys and sensor readings are gathered first
 * and become visible with the next in.advance(), which is why the tests send events, advance and
 * then read. Tables give each row a fresh Input where state left by one row could disturb the
 * next; the other tests follow one Input through several stages.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_input.h"

namespace {

// Frame length handed to advance(). The frame counts below follow from it: 0.5 s is 30 frames.
constexpr float kFrame = 1.0f / 60.0f;

// SDL identifies a key both by its place on the keyboard (scancode) and by its layout symbol
// (keycode). They are kept apart so that a test can fill in just one, as two of the back-key rows
// do. The name labels failures.
struct Key {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  const char* name;
};
const Key kLeft{SDL_SCANCODE_LEFT, SDLK_LEFT, "Left"};
const Key kRight{SDL_SCANCODE_RIGHT, SDLK_RIGHT, "Right"};
const Key kA{SDL_SCANCODE_A, SDLK_a, "A"};
const Key kD{SDL_SCANCODE_D, SDLK_d, "D"};
const Key kEscape{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape"};
const Key kBack{SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, "AC_BACK"};
const Key kSpace{SDL_SCANCODE_SPACE, SDLK_SPACE, "Space"};

// SDL reports up or down in both the event type and the state field, so the two are set in
// agreement. A repeat is a key-down with the repeat flag set, the form SDL sends while a key stays
// held.
SDL_Event keyEvent(const Key& key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = key.scancode;
  e.key.keysym.sym = key.sym;
  return e;
}

// Sends the first key-down of a hold, not a repeat. Tilt and axes show it after the next
// advance().
void press(eng::Input& in, const Key& key) { eng::handleSdlEvent(in, keyEvent(key, true)); }
void release(eng::Input& in, const Key& key) { eng::handleSdlEvent(in, keyEvent(key, false)); }

SDL_Event focusLostEvent() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// One g on the y axis imitates a controller at rest, so x alone decides the tilt. `which` ties the
// reading to a device, and a removal event with the same id takes it away again.
SDL_Event controllerAccel(SDL_JoystickID which, float x, SDL_SensorType type = SDL_SENSOR_ACCEL) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERSENSORUPDATE;
  e.csensor.which = which;
  e.csensor.sensor = type;
  e.csensor.data[0] = x;
  e.csensor.data[1] = SDL_STANDARD_GRAVITY;
  return e;
}

SDL_Event controllerRemoved(SDL_JoystickID which) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = which;
  return e;
}

// The tilt after each frame while `seconds` of frames go by.
std::vector<float> run(eng::Input& in, float seconds) {
  std::vector<float> seen;
  // Stops 0.1 ms short so that rounding in the running sum can't add a frame: 0.5 s gives 30
  // frames, 0.1 s gives 6. With times like these the result is never empty, so callers may use
  // front() and back().
  for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
    in.advance(kFrame);
    seen.push_back(in.tiltX());
  }
  return seen;
}

TEST(InputKeyboardTilt, HeldKeyRampsSmoothlyToItsSideAndReleaseEasesBack) {
  struct Case {
    Key key;
    // Multiplying a reading by this sign folds left onto right, so one set of bounds serves both
    // directions: a left tilt of -0.5 becomes 0.5.
    float side;
  };
  for (const Case& c : {Case{kRight, 1}, Case{kD, 1}, Case{kLeft, -1}, Case{kA, -1}}) {
    SCOPED_TRACE(c.key.name);
    eng::Input in;
    in.attachDevices(eng::makeSdlInputDevices());
    press(in, c.key);
    EXPECT_EQ(in.tiltX(), 0.0f) << "nothing moves before a frame runs";

    const std::vector<float> held = run(in, 0.5f);
    EXPECT_GT(held.front() * c.side, 0.0f) << "a tap already tilts";
    EXPECT_LT(held.front() * c.side, 0.2f) << "the first frame doesn't snap";
    // Index 8 is the ninth frame, and 9/60 s is 0.15 s. Anything from 0.35 to 0.65 passes, which
    // leaves the exact shape of the ramp open.
    EXPECT_NEAR(held[8] * c.side, 0.5f, 0.15f) << "about half way after 0.15 s";
    // Equal neighbours are allowed because the ramp may reach its end before the 30 frames are
    // over; a step backwards fails.
    for (std::size_t i = 1; i < held.size(); ++i) EXPECT_GE(held[i] * c.side, held[i - 1] * c.side);
    EXPECT_NEAR(held.back(), c.side, 0.02f);

    release(in, c.key);
    const std::vector<float> after = run(in, 0.5f);
    EXPECT_GT(after.front() * c.side, 0.5f) << "eases back, doesn't drop";
    for (std::size_t i = 1; i < after.size(); ++i) EXPECT_LE(after[i] * c.side, after[i - 1] * c.side);
    EXPECT_NEAR(after.back(), 0.0f, 0.02f);
  }
}

TEST(InputKeyboardTilt, SidesCancelAndRepeatsAreNotPresses) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  // An arrow and a letter are paired, so the sides have to cancel across the two groups of keys.
  // Each later stage starts from the tilt the last one left, and half a second lets it settle
  // before the check.
  press(in, kRight);
  press(in, kA);
  run(in, 0.5f);
  EXPECT_NEAR(in.tiltX(), 0.0f, 0.02f) << "both sides held";

  release(in, kRight);
  run(in, 0.5f);
  EXPECT_NEAR(in.tiltX(), -1.0f, 0.02f) << "the other side still held";

  release(in, kA);
  // Right was released earlier, so this repeat has no press before it. Taken for a press, it would
  // carry the tilt from -1 to about 1 instead of letting it ease back to 0.
  eng::handleSdlEvent(in, keyEvent(kRight, true, /*repeat=*/true));
  run(in, 0.5f);
  EXPECT_NEAR(in.tiltX(), 0.0f, 0.02f) << "a lone repeat holds nothing";
}

// The axis is the sum of the keys and the named sources, cut to -1..1. Left and A together read
// -1, not -2, and a stick at 0.25 with a pad at 0.5 reads 0.75.
TEST(InputHorizontal, KeysAndOnScreenSourcesAddUpClamped) {
  struct Source {
    const char* name;
    float value;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    // Applied in order, so a name listed twice shows that the later value replaces the earlier
    // one: left-arrow at -1 and then 0 reads 0, where adding them would give -1.
    std::vector<Source> sources;
    float expected;
  };
  const Case cases[] = {
      {"nothing", {}, {}, 0},
      {"Left", {kLeft}, {}, -1},
      {"A", {kA}, {}, -1},
      {"Right", {kRight}, {}, 1},
      {"D", {kD}, {}, 1},
      {"Left and Right", {kLeft, kRight}, {}, 0},
      {"Left and A", {kLeft, kA}, {}, -1},
      {"an unrelated key", {kSpace}, {}, 0},
      {"left arrow button", {}, {{"left-arrow", -1}}, -1},
      {"both buttons", {}, {{"left-arrow", -1}, {"right-arrow", 1}}, 0},
      {"key and button the same way", {kRight}, {{"right-arrow", 1}}, 1},
      {"key against button", {kD}, {{"left-arrow", -1}}, 0},
      {"partial sources", {}, {{"stick", 0.25f}, {"pad", 0.5f}}, 0.75f},
      {"button released", {}, {{"left-arrow", -1}, {"left-arrow", 0}}, 0},
      {"out-of-range source", {}, {{"left-arrow", -7}}, -1},
  };
  for (const Case& c : cases) {
    eng::Input in;
    in.attachDevices(eng::makeSdlInputDevices());
    for (const Key& k : c.keys) press(in, k);
    for (const Source& s : c.sources) in.setVirtualAxis("Horizontal", s.name, s.value);
    // Unlike the tilt, the axis has no ramp: one frame takes it to its full value.
    in.advance(kFrame);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), c.expected) << c.what;
    for (const Key& k : c.keys) release(in, k);
    for (const Source& s : c.sources) in.setVirtualAxis("Horizontal", s.name, 0);
    in.advance(kFrame);  // keys count from the frame after they changed
    EXPECT_EQ(in.axis("Horizontal"), 0.0f) << c.what << ", all released";
  }
}

TEST(InputHorizontal, OtherNamesAreFedOnlyByTheirOwnSources) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  press(in, kRight);
  in.advance(kFrame);
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
  // An unknown name reads as 0 and is not an error.
  EXPECT_EQ(in.axis("no such axis"), 0.0f);
  // Read back with no advance() in between: a virtual source shows at once, while a key waits for
  // the next frame.
  in.setVirtualAxis("Vertical", "up-arrow", 1);
  EXPECT_EQ(in.axis("Vertical"), 1.0f);
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
}

TEST(InputOverrides, WinOverEveryDeviceUntilCleared) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  press(in, kRight);
  // One g towards negative x reads as a tilt of 1, the side the right key also pulls to. Once the
  // overrides are gone both devices agree on 1, so the check doesn't depend on which of them wins.
  eng::handleSdlEvent(in, controllerAccel(3, -SDL_STANDARD_GRAVITY));
  run(in, 0.5f);

  in.setTiltX(-0.25f);
  in.setAxis("Horizontal", -0.5f);
  in.setAxis("Jump", 2);
  // Six frames pass here, so an override has to outlast advance() and not be used up by the first
  // one.
  run(in, 0.1f);
  EXPECT_EQ(in.tiltX(), -0.25f);
  EXPECT_EQ(in.axis("Horizontal"), -0.5f);
  EXPECT_EQ(in.axis("Jump"), 1.0f) << "still −1..1";

  in.clearOverrides();
  in.advance(kFrame);  // overrides, like the devices, count from the next frame
  EXPECT_NEAR(in.tiltX(), 1.0f, 0.02f);
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
  // No key or source feeds Jump in this test, so nothing is left to hold it up.
  EXPECT_EQ(in.axis("Jump"), 0.0f);
}

// The tilt is the x reading divided by g, with its sign turned and cut to -1..1: 0.25 g gives
// -0.25, and -3 g gives 1, not 3. Sensor readings aren't ramped, so a single frame shows the full
// value.
TEST(InputDeviceTilt, ControllerAccelerometerReadsInGWithRightEdgeDownPositive) {
  struct Case {
    float metresPerSecond2;
    float tilt;
  };
  const Case cases[] = {
      {0, 0},
      {-0.5f * SDL_STANDARD_GRAVITY, 0.5f},
      {0.25f * SDL_STANDARD_GRAVITY, -0.25f},
      {-3 * SDL_STANDARD_GRAVITY, 1},
      {3 * SDL_STANDARD_GRAVITY, -1},
  };
  for (const Case& c : cases) {
    eng::Input in;
    in.attachDevices(eng::makeSdlInputDevices());
    eng::handleSdlEvent(in, controllerAccel(7, c.metresPerSecond2));
    in.advance(kFrame);
    EXPECT_NEAR(in.tiltX(), c.tilt, 1e-5f) << c.metresPerSecond2 << " m/s²";
  }
}

TEST(InputDeviceTilt, KeyboardStandsInWhenTheControllerGoesOrIsIgnored) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  eng::handleSdlEvent(in, controllerAccel(7, -0.5f * SDL_STANDARD_GRAVITY));
  // Taken for an acceleration, 9.0 would read as -9.0 / 9.80665, about -0.92, and replace the 0.5
  // from the event before.
  eng::handleSdlEvent(in, controllerAccel(7, 9.0f, SDL_SENSOR_GYRO));
  in.advance(kFrame);
  EXPECT_NEAR(in.tiltX(), 0.5f, 1e-5f) << "a gyroscope isn't a tilt";

  press(in, kLeft);
  run(in, 0.5f);
  EXPECT_NEAR(in.tiltX(), -1.0f, 0.02f) << "a held key takes over";
  // No new sensor event follows, so the return to 0.5 shows that the last controller reading was
  // kept while the key had the tilt. The tight tolerance also demands that nothing of the key's
  // ramp is left.
  release(in, kLeft);
  run(in, 0.5f);
  EXPECT_NEAR(in.tiltX(), 0.5f, 1e-5f) << "and hands back once eased out";

  // The id matches the one that sent the readings. With that device gone and no key held, the tilt
  // drops to 0 in one frame, without easing.
  eng::handleSdlEvent(in, controllerRemoved(7));
  in.advance(kFrame);
  EXPECT_EQ(in.tiltX(), 0.0f);
}

TEST(InputFrameFlags, BackAndFocusLostShowForExactlyTheNextFrame) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool back;
    bool focusLost;
  };
  // Either key code is enough for back, so a row with the other one unknown still counts. Releases
  // and repeats don't, and two presses before the same advance() merge into one flag.
  const Case cases[] = {
      {"Escape", {keyEvent(kEscape, true)}, true, false},
      {"Android back", {keyEvent(kBack, true)}, true, false},
      {"back by key code only", {keyEvent({SDL_SCANCODE_UNKNOWN, SDLK_AC_BACK, ""}, true)}, true, false},
      {"back by scan code only", {keyEvent({SDL_SCANCODE_AC_BACK, SDLK_UNKNOWN, ""}, true)}, true, false},
      {"back released only", {keyEvent(kBack, false)}, false, false},
      {"back repeating only", {keyEvent(kBack, true, true)}, false, false},
      {"another key", {keyEvent(kSpace, true)}, false, false},
      {"focus lost", {focusLostEvent()}, false, true},
      {"both, twice", {keyEvent(kEscape, true), focusLostEvent(), keyEvent(kBack, true)}, true, true},
  };
  for (const Case& c : cases) {
    eng::Input in;
    in.attachDevices(eng::makeSdlInputDevices());
    in.advance(kFrame);
    for (const SDL_Event& e : c.events) eng::handleSdlEvent(in, e);
    in.advance(kFrame);
    EXPECT_EQ(in.backPressed(), c.back) << c.what;
    EXPECT_EQ(in.focusLost(), c.focusLost) << c.what;
    // No event comes in between, so this advance() has to clear the flags by itself.
    in.advance(kFrame);
    EXPECT_FALSE(in.backPressed()) << c.what << ", a frame later";
    EXPECT_FALSE(in.focusLost()) << c.what << ", a frame later";
  }
}

TEST(InputFrameFlags, LosingFocusLetsGoOfEverythingHeld) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  press(in, kRight);
  in.setVirtualAxis("Horizontal", "left-arrow", -1);
  eng::handleSdlEvent(in, focusLostEvent());
  // Half a second is long enough for a key still held to bring the tilt close to 1. Letting go of
  // just one of the two sources would leave the axis at 1 or -1.
  run(in, 0.5f);
  EXPECT_NEAR(in.tiltX(), 0.0f, 0.02f);
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}

TEST(InputScreenSleep, HeadlessRemembersTheChoice) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  EXPECT_NE(in.screenSleepTimeout(), eng::Input::kNeverSleep) << "the system decides unless asked";
  // kNeverSleep comes round a second time, after other values, so a choice must be replaceable in
  // both directions.
  for (int seconds : {eng::Input::kNeverSleep, 30, eng::Input::kSystemSleep, eng::Input::kNeverSleep}) {
    in.setScreenSleepTimeout(seconds);
    in.advance(kFrame);
    EXPECT_EQ(in.screenSleepTimeout(), seconds);
  }
}

TEST(InputScreenSleep, KeepsTheScreenOnOnlyWhenToldNeverToSleep) {
  // The dummy driver unless the environment names one.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // The hint matters only while video starts. It is reset before the assertion because a failed
  // ASSERT leaves the test at once, and the hint would then stay set for later tests.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  ASSERT_TRUE(up) << SDL_GetError();
  {
    // The scope ends this Input before the next one is made and before SDL's video shuts down.
    // Both settings are checked without an advance(), so they have to reach SDL during the call.
    eng::Input in;
    in.attachDevices(eng::makeSdlInputDevices());
    in.setScreenSleepTimeout(60);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    in.setScreenSleepTimeout(eng::Input::kNeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  }
  {
    eng::Input in;
    in.attachDevices(eng::makeSdlInputDevices());
    // The Input before this one had the screen saver off. Finding it on here shows that the
    // earlier choice doesn't carry over to a fresh Input.
    in.advance(kFrame);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "left to the system by default";
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(InputSteeringKeys, ChosenLettersSteerBesideTheArrowsAndTheOldOnesStop) {
  const Key kJ{SDL_SCANCODE_J, SDLK_j, "J"};
  const Key kL{SDL_SCANCODE_L, SDLK_l, "L"};
  eng::Input in;
  in.setSteeringKeys(SDL_SCANCODE_J, SDL_SCANCODE_L);
  const struct {
    const Key* key;
    float horizontal;
  } cases[] = {{&kJ, -1}, {&kL, 1}, {&kA, 0}, {&kD, 0}, {&kLeft, -1}, {&kRight, 1}};
  // No devices are attached, as key events alone feed the axis. The rows share one Input, so each
  // key is released and read back as 0; a key left down would add to the next row's sum.
  for (const auto& c : cases) {
    press(in, *c.key);
    in.advance(kFrame);
    EXPECT_EQ(in.axis("Horizontal"), c.horizontal) << c.key->name;
    release(in, *c.key);
    in.advance(kFrame);
    EXPECT_EQ(in.axis("Horizontal"), 0) << c.key->name;
  }
}

// Each side falls back separately: with K for both, left keeps K and right gets D. If the default
// is already taken, the other letter steps in, so D on the left and 0 on the right makes the right
// A. Codes out of range, such as -7 and 100000, count as no choice.
TEST(InputSteeringKeys, KeysWithOtherWorkOrOneKeyForBothSidesFallBackToTheDefaults) {
  const struct {
    int left, right, wantLeft, wantRight;
  } cases[] = {
      {0, 0, SDL_SCANCODE_A, SDL_SCANCODE_D},
      {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_A, SDL_SCANCODE_D},
      {SDL_SCANCODE_LEFT, SDL_SCANCODE_SPACE, SDL_SCANCODE_A, SDL_SCANCODE_D},
      {-7, 100000, SDL_SCANCODE_A, SDL_SCANCODE_D},
      {SDL_SCANCODE_K, SDL_SCANCODE_K, SDL_SCANCODE_K, SDL_SCANCODE_D},
      {SDL_SCANCODE_D, 0, SDL_SCANCODE_D, SDL_SCANCODE_A},
  };
  for (const auto& c : cases) {
    eng::Input in;
    in.setSteeringKeys(c.left, c.right);
    // The side is passed as a sign, -1 for left and 1 for right.
    EXPECT_EQ(in.steeringKey(-1), c.wantLeft) << c.left << " " << c.right;
    EXPECT_EQ(in.steeringKey(1), c.wantRight) << c.left << " " << c.right;
  }
}

TEST(InputSteeringKeys, AHeldKeyRemappedAwayIsLetGoAndTheFirstKeyDownIsReported) {
  eng::Input in;
  press(in, kA);
  in.advance(kFrame);
  EXPECT_EQ(in.keyPressed(), SDL_SCANCODE_A);
  EXPECT_EQ(in.axis("Horizontal"), -1);
  // A is still down here. With J in its place the axis must return to 0 without waiting for A's
  // release. The 0 leaves the right side on its default.
  in.setSteeringKeys(SDL_SCANCODE_J, 0);
  in.advance(kFrame);
  EXPECT_EQ(in.axis("Horizontal"), 0);
  EXPECT_EQ(in.keyPressed(), 0) << "one frame only";
  eng::handleSdlEvent(in, keyEvent(kD, true, /*repeat=*/true));
  in.advance(kFrame);
  EXPECT_EQ(in.keyPressed(), 0) << "a repeat is not a press";
  // SDL_SCANCODE_J has the value 13, so without devices the name is made from the number.
  EXPECT_EQ(in.keyName(SDL_SCANCODE_J), "#13") << "no devices to name it";
  in.attachDevices(eng::makeSdlInputDevices());
  EXPECT_EQ(in.keyName(SDL_SCANCODE_J), "J");
}

TEST(InputVibration, AskedOnlyWhereADeviceCanAndForSomeTime) {
  eng::Input in;
  in.attachDevices(eng::makeSdlInputDevices());
  EXPECT_FALSE(in.canVibrate()) << "no device outside the browser";
  in.vibrate(30);
  EXPECT_EQ(in.vibrationsAsked(), 0);
  // Makes the Input act as if a device could vibrate, so requests can be counted. Of the three
  // made in this test, the one before this call and the one of zero length don't count, which
  // leaves 1.
  in.pretendVibration(true);
  in.vibrate(0);
  in.vibrate(30);
  EXPECT_EQ(in.vibrationsAsked(), 1);
}

}  // namespace
