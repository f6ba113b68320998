#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_frame.h"

namespace eng {

class InputDevices;

// What the player steers with: the tilt of the phone (or a stand-in for it), named
// virtual axes, and the one-frame "back" and "focus lost" signals; and the keys and
// gamepad buttons that walk the interface's focus and press the focused button.
//
// Events arrive between frames, in plain terms (platform/sdl/sdl_input.h turns SDL's
// events into these calls); the engine calls advance() at the start of every frame, and
// what the events said is what that frame sees.
class Input {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;
  enum class FocusMove { Up, Down, Left, Right, Next, Previous };

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The sensor, the pads and the screen saver; none by default.
  void attachDevices(std::unique_ptr<InputDevices> devices);
  InputDevices* devices() const { return devices_.get(); }

  // Keys that steer, by position: held until let go.
  enum Key : unsigned { kLeftArrow = 1, kA = 2, kRightArrow = 4, kD = 8, kPadLeft = 16, kPadRight = 32 };
  void hold(unsigned keys, bool down);
  void pressBack() { pending_.back = true; }
  void pressPause() { pending_.pause = true; }
  void pressAccept(bool down);
  void moveFocus(FocusMove move);
  // A pad's left stick, −1..1 (down positive on the vertical one).
  void moveStick(bool vertical, float value);
  // The window lost the focus, was minimised or hidden, or the app went to the background.
  void loseFocus();
  // A pad went away: what it held is let go.
  void loseController();

  // Takes this frame's input from the devices and events, quantised as the game will
  // use it (InputFrame); with a frame fed since the last advance, takes that instead and
  // the devices and events count for nothing (a replay).
  void advance(float realDt);
  void feed(const InputFrame& frame) { fed_ = frame; }
  // What this frame took in: a recorder writes it down.
  const InputFrame& frame() const { return frame_; }
  // A pointer event as the interface took it (the renderer tells), for the frame to come.
  void notePointer(const PointerEvent& event) { pendingPointers_.push_back(event); }

  // Sideways tilt in g, −1..1, positive when the right edge goes down. Read from the
  // phone's accelerometer or a controller's; the keyboard stands in (and takes over
  // while a tilt key is held or its tilt is still easing back).
  float tiltX() const;
  // True when the player refused the motion sensor (a browser asks): steer by arrows then.
  bool tiltRefused() const;

  // A virtual axis, −1..1: the sum of its sources, clamped; 0 for a name nobody feeds.
  // "Horizontal" is also fed by the arrow keys and A/D.
  float axis(const std::string& name) const;
  // One source of an axis (an on-screen button, say); 0 withdraws it.
  void setVirtualAxis(const std::string& name, const std::string& source, float value);

  // Injected values win over every device until clearOverrides().
  void setTiltX(float value);
  void setAxis(const std::string& name, float value);
  void clearOverrides();
  // How far a held key tilts, as a fraction of a full 1 g tilt (games tune the feel).
  void setKeyboardTiltRange(float range) { keyTiltMax_ = range < 0 ? 0 : (range > 1 ? 1 : range); }

  // A key went down (not a repeat), by position: its scancode, the USB HID usage id of
  // the key (as SDL numbers them).
  void pressKey(int scancode) {
    if (pending_.firstKey == 0) pending_.firstKey = scancode;
  }
  // The first key that went down since the last frame (0 when none): what a panel waiting
  // for a key to remap takes.
  int keyPressed() const { return current_.firstKey; }

  // The letter keys that steer beside the arrows (scancodes, as above); A and D unless the
  // player chose others. A key that has work of its own (the arrows, Escape, Enter, Space,
  // Tab, P) or no key leaves that side's default; one key for both sides moves the right
  // side to the other default.
  void setSteeringKeys(int leftScancode, int rightScancode);
  int steeringKey(int side) const { return side < 0 ? leftKey_ : rightKey_; }
  static bool isSteeringKey(int scancode);
  static int defaultSteeringKey(int side);
  // A key's name as the player reads it on the keyboard ("A", "J", "Left Shift"), from the
  // devices; "#<scancode>" without them.
  std::string keyName(int scancode) const;

  // A short buzz of the device (a phone in the browser), where there is one.
  bool canVibrate() const;
  void vibrate(int milliseconds);
  int vibrationsAsked() const { return vibrations_; }
  // Tests stand in for a device that vibrates.
  void pretendVibration(bool available) { pretendVibration_ = available; }

  // True during the one frame after the event.
  bool backPressed() const { return !owned_ && current_.back; }
  // Takes this frame's back press for whoever answers it first (an overlay before the
  // scene under it); true when there was one to take.
  bool consumeBack() { return !owned_ && std::exchange(current_.back, false); }

  // A screen of the system's own that covers the game (a full-screen advertisement)
  // owns the input while it is up: the game sees no back press, no pause key and no
  // steering (tilt and axes read 0). The screen takes its back press with
  // takeOwnedBack(); taps and the focus ring reach its buttons only by covering the rest.
  void setOwnedByOverlay(bool owned) { owned_ = owned; }
  bool ownedByOverlay() const { return owned_; }
  bool takeOwnedBack() { return std::exchange(current_.back, false); }
  // The window lost the focus or was minimised (the app went to the background).
  bool focusLost() const { return current_.focusLost; }
  // A gamepad's Start button (or the Pause key).
  bool pausePressed() const { return !owned_ && current_.pause; }
  // A gamepad went away (unplugged, out of battery).
  bool controllerLost() const { return current_.controllerLost; }

  // Moves of the interface's focus: arrow keys, a pad's d-pad or a flick of its stick,
  // Tab and Shift+Tab; in the order they came since the last frame.
  const std::vector<FocusMove>& focusMoves() const { return current_.moves; }
  // Enter, Space or a pad's A went down (or up) since the last frame.
  bool acceptPressed() const { return current_.acceptDown; }
  bool acceptReleased() const { return current_.acceptUp; }

  // Typing: while on, the keyboard's text reaches typed() (Backspace erased(), Enter
  // textSubmitted()) instead of pressing buttons or steering; the arrows, Tab and Escape
  // keep their jobs. The devices ask the system for text input (a phone's keyboard).
  void setTextEntry(bool on);
  bool textEntry() const { return textEntry_; }
  void typeText(const std::string& utf8) {
    if (pending_.typed.size() < 256) pending_.typed += utf8;
  }
  void eraseText() { ++pending_.erased; }
  void submitText() { pending_.submit = true; }
  const std::string& typed() const { return current_.typed; }
  int erased() const { return current_.erased; }
  bool textSubmitted() const { return current_.submit; }

  // kNeverSleep keeps the screen on; any other value leaves sleeping to the system,
  // which alone knows the duration. Applied by the devices (once there is a screen).
  void setScreenSleepTimeout(int seconds);
  int screenSleepTimeout() const { return sleepTimeout_; }

 private:
  struct Flags {
    bool back = false;
    bool focusLost = false;
    bool pause = false;
    bool controllerLost = false;
    bool acceptDown = false;
    bool acceptUp = false;
    int firstKey = 0;
    std::vector<FocusMove> moves;
    std::string typed;
    int erased = 0;
    bool submit = false;
  };
  // The pad's stick, past its dead zone, as −1..1 (0 inside it).
  float stickX() const;
  void releaseEverything();
  float keyDirection() const;
  float deviceTilt() const;
  void syncScreenSleep();

  std::unique_ptr<InputDevices> devices_;
  unsigned held_ = 0;
  float stickX_ = 0, stickY_ = 0;
  int stickNavX_ = 0, stickNavY_ = 0;  // the direction a flick of the stick moved the focus, until it comes back
  float keyTilt_ = 0;
  float keyTiltMax_ = 1;
  int leftKey_, rightKey_;
  int vibrations_ = 0;
  bool pretendVibration_ = false;
  std::map<std::string, std::map<std::string, float>> virtualAxes_;
  std::optional<float> tiltOverride_;
  std::map<std::string, float> axisOverrides_;
  Flags pending_;
  Flags current_;
  InputFrame frame_;
  std::optional<InputFrame> fed_;
  std::vector<PointerEvent> pendingPointers_;
  int sleepTimeout_ = kSystemSleep;
  bool owned_ = false;
  bool textEntry_ = false;
};

}  // namespace eng
