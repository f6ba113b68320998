#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

union SDL_Event;

namespace eng {

// What the player steers with: the tilt of the phone (or a stand-in for it), named
// virtual axes, and the one-frame "back" and "focus lost" signals.
//
// Events arrive between frames through handleEvent(); the engine calls advance() at
// the start of every frame, and what the events said is what that frame sees.
class Input {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  void handleEvent(const SDL_Event& event);
  void advance(float realDt);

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

  // True during the one frame after the event.
  bool backPressed() const { return current_.back; }
  // Takes this frame's back press for whoever answers it first (an overlay before the
  // scene under it); true when there was one to take.
  bool consumeBack() { return std::exchange(current_.back, false); }
  bool focusLost() const { return current_.focusLost; }

  // kNeverSleep keeps the screen on; any other value leaves sleeping to the system,
  // which alone knows the duration. Applied once SDL's video is up.
  void setScreenSleepTimeout(int seconds);
  int screenSleepTimeout() const { return sleepTimeout_; }

 private:
  struct Devices;
  struct Flags {
    bool back = false;
    bool focusLost = false;
  };
  enum Key : unsigned { kLeftArrow = 1, kA = 2, kRightArrow = 4, kD = 8 };

  void onKey(const SDL_Event& event, bool down);
  void releaseEverything();
  float keyDirection() const;
  void syncScreenSleep();

  std::unique_ptr<Devices> devices_;
  unsigned held_ = 0;
  float keyTilt_ = 0;
  float keyTiltMax_ = 1;
  std::map<std::string, std::map<std::string, float>> virtualAxes_;
  std::optional<float> tiltOverride_;
  std::map<std::string, float> axisOverrides_;
  Flags pending_;
  Flags current_;
  int sleepTimeout_ = kSystemSleep;
  std::optional<int> appliedSleep_;
};

}  // namespace eng
