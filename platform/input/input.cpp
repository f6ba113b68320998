#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_devices.h"

namespace eng {
namespace {

// A full swing from rest to one side (or back) takes this long.
constexpr float kRampSeconds = 0.4f;

float clampUnit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// The distance left, raised to 2/3, falls linearly with time: the tilt leaves at once
// (no dead feel on a tap), slows as it nears the target and lands without a jolt.
// Exact for any step, so the feel doesn't depend on the frame rate.
float easeToward(float value, float target, float dt) {
  const float gap = target - value;
  if (gap == 0) return value;
  const float left = std::cbrt(std::fabs(gap));
  const float shaped = left * left - dt / kRampSeconds;
  if (shaped <= 0) return target;
  return target - std::copysign(shaped * std::sqrt(shaped), gap);
}

// Sticks rest a little off centre and wander; steering starts past this.
constexpr float kStickDeadZone = 0.2f;
// A flick past this moves the focus once; the stick must come back inside kStickRearm first.
constexpr float kStickFlick = 0.6f;
constexpr float kStickRearm = 0.35f;

}  // namespace

Input::Input() : leftKey_(defaultSteeringKey(-1)), rightKey_(defaultSteeringKey(1)) {}
Input::~Input() = default;

void Input::attachDevices(std::unique_ptr<InputDevices> devices) {
  devices_ = std::move(devices);
  syncScreenSleep();
}

void Input::setTextEntry(bool on) {
  if (on == textEntry_) return;
  textEntry_ = on;
  if (devices_) devices_->textEntry(on);
}

void Input::hold(unsigned keys, bool down) { held_ = down ? (held_ | keys) : (held_ & ~keys); }

void Input::pressAccept(bool down) { (down ? pending_.acceptDown : pending_.acceptUp) = true; }

void Input::moveFocus(FocusMove move) { pending_.moves.push_back(move); }

void Input::moveStick(bool vertical, float value) {
  const float v = clampUnit(value);
  auto flick = [&](int& armed, FocusMove negative, FocusMove positive) {
    if (armed == 0 && std::fabs(v) >= kStickFlick) {
      armed = v < 0 ? -1 : 1;
      pending_.moves.push_back(v < 0 ? negative : positive);
    } else if (armed != 0 && std::fabs(v) < kStickRearm) {
      armed = 0;
    }
  };
  if (!vertical) {
    stickX_ = v;
    flick(stickNavX_, FocusMove::Left, FocusMove::Right);
  } else {
    // Down on the stick reads positive.
    stickY_ = v;
    flick(stickNavY_, FocusMove::Up, FocusMove::Down);
  }
}

void Input::loseFocus() {
  pending_.focusLost = true;
  releaseEverything();
}

void Input::loseController() {
  pending_.controllerLost = true;
  // What the pad held goes with it.
  held_ &= ~(kPadLeft | kPadRight);
  stickX_ = stickY_ = 0;
  stickNavX_ = stickNavY_ = 0;
}

float Input::stickX() const {
  if (std::fabs(stickX_) < kStickDeadZone) return 0;
  // From the dead zone's edge, so steering starts gently rather than with a jump.
  return std::copysign((std::fabs(stickX_) - kStickDeadZone) / (1 - kStickDeadZone), stickX_);
}

// A touch or key released while the app is away never reports it; leaving it held
// would steer on its own when the player returns.
namespace {
// USB HID usage ids of the keys that have work of their own.
enum Hid : int {
  kHidA = 4, kHidD = 7, kHidP = 19, kHidReturn = 40, kHidEscape = 41, kHidTab = 43, kHidSpace = 44,
  kHidPause = 72, kHidRight = 79, kHidLeft = 80, kHidDown = 81, kHidUp = 82, kHidKeypadEnter = 88,
  kHidBack = 270, kHidCount = 512
};
}  // namespace

bool Input::isSteeringKey(int scancode) {
  switch (scancode) {
    case kHidP:
    case kHidReturn:
    case kHidEscape:
    case kHidTab:
    case kHidSpace:
    case kHidPause:
    case kHidRight:
    case kHidLeft:
    case kHidDown:
    case kHidUp:
    case kHidKeypadEnter:
    case kHidBack:
      return false;
    default:
      return scancode > 0 && scancode < kHidCount;
  }
}

int Input::defaultSteeringKey(int side) { return side < 0 ? kHidA : kHidD; }

void Input::setSteeringKeys(int leftScancode, int rightScancode) {
  const int left = isSteeringKey(leftScancode) ? leftScancode : defaultSteeringKey(-1);
  int right = isSteeringKey(rightScancode) ? rightScancode : defaultSteeringKey(1);
  if (left == right) right = left == defaultSteeringKey(1) ? defaultSteeringKey(-1) : defaultSteeringKey(1);
  if (left == leftKey_ && right == rightKey_) return;
  // A key let go under its new meaning would otherwise leave its old one held.
  held_ &= ~(kA | kD);
  leftKey_ = left;
  rightKey_ = right;
}

std::string Input::keyName(int scancode) const {
  std::string name = devices_ ? devices_->keyName(scancode) : std::string();
  return name.empty() ? "#" + std::to_string(scancode) : name;
}

bool Input::canVibrate() const { return pretendVibration_ || (devices_ && devices_->canVibrate()); }

void Input::vibrate(int milliseconds) {
  if (milliseconds <= 0 || !canVibrate()) return;
  ++vibrations_;
  if (devices_) devices_->vibrate(milliseconds);
}

// (The on-screen controls' axes are let go at the next advance, with the frame that
// says the focus was lost, so a replay lets them go at the same moment.)
void Input::releaseEverything() {
  held_ = 0;
  stickX_ = stickY_ = 0;
  stickNavX_ = stickNavY_ = 0;
}

float Input::keyDirection() const {
  const float left = (held_ & (kLeftArrow | kA | kPadLeft)) ? 1.0f : 0.0f;
  const float right = (held_ & (kRightArrow | kD | kPadRight)) ? 1.0f : 0.0f;
  return right - left;
}

void Input::advance(float realDt) {
  const float dt = std::isfinite(realDt) ? std::max(realDt, 0.0f) : 0.0f;
  keyTilt_ = easeToward(keyTilt_, keyDirection() * keyTiltMax_, dt);
  if (devices_) devices_->beforeFrame();
  syncScreenSleep();
  if (fed_) {
    frame_ = std::move(*fed_);
    fed_.reset();
    pendingPointers_.clear();
    current_ = Flags{};
    current_.back = frame_.flags & InputFrame::kBack;
    current_.focusLost = frame_.flags & InputFrame::kFocusLost;
    current_.pause = frame_.flags & InputFrame::kPause;
    current_.controllerLost = frame_.flags & InputFrame::kControllerLost;
    current_.acceptDown = frame_.flags & InputFrame::kAcceptDown;
    current_.acceptUp = frame_.flags & InputFrame::kAcceptUp;
    for (const std::uint8_t m : frame_.moves)
      if (m <= static_cast<std::uint8_t>(FocusMove::Previous)) current_.moves.push_back(static_cast<FocusMove>(m));
  } else {
    current_ = pending_;
    frame_.ticks = InputFrame::ticksOf(dt);
    frame_.tilt = InputFrame::axisSteps(deviceTilt());
    const auto horizontal = axisOverrides_.find("Horizontal");
    frame_.steer = InputFrame::axisSteps(horizontal != axisOverrides_.end() ? horizontal->second
                                                                            : keyDirection() + stickX());
    frame_.flags = (current_.back ? InputFrame::kBack : 0) | (current_.focusLost ? InputFrame::kFocusLost : 0) |
                   (current_.pause ? InputFrame::kPause : 0) |
                   (current_.controllerLost ? InputFrame::kControllerLost : 0) |
                   (current_.acceptDown ? InputFrame::kAcceptDown : 0) |
                   (current_.acceptUp ? InputFrame::kAcceptUp : 0) |
                   (devices_ && devices_->tiltRefused() ? InputFrame::kTiltRefused : 0) |
                   (horizontal != axisOverrides_.end() ? InputFrame::kSteerOverride : 0);
    frame_.moves.clear();
    for (const FocusMove m : current_.moves) frame_.moves.push_back(static_cast<std::uint8_t>(m));
    frame_.pointers = std::move(pendingPointers_);
    pendingPointers_.clear();
  }
  pending_ = Flags{};
  if (current_.focusLost) virtualAxes_.clear();
}

float Input::deviceTilt() const {
  if (tiltOverride_) return *tiltOverride_;
  if (held_ == 0 && keyTilt_ == 0) {
    // A stick held over is a tilt held as far, a full push as far as a held key.
    if (const float stick = stickX(); stick != 0) return stick * keyTiltMax_;
    if (devices_)
      if (const std::optional<float> device = devices_->tilt()) return *device;
  }
  return keyTilt_;
}

float Input::tiltX() const {
  if (owned_) return 0;
  return InputFrame::axisValue(frame_.tilt);
}

float Input::axis(const std::string& name) const {
  if (owned_) return 0;
  if (name == "Horizontal") {
    const float steer = InputFrame::axisValue(frame_.steer);
    if (frame_.flags & InputFrame::kSteerOverride) return steer;
    float sum = steer;
    if (auto it = virtualAxes_.find(name); it != virtualAxes_.end())
      for (const auto& [source, value] : it->second) sum += value;
    return clampUnit(sum);
  }
  if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second;
  float sum = 0;
  if (auto it = virtualAxes_.find(name); it != virtualAxes_.end())
    for (const auto& [source, value] : it->second) sum += value;
  return clampUnit(sum);
}

bool Input::tiltRefused() const { return frame_.flags & InputFrame::kTiltRefused; }

void Input::setVirtualAxis(const std::string& name, const std::string& source, float value) {
  value = clampUnit(value);
  if (value != 0) {
    virtualAxes_[name][source] = value;
    return;
  }
  if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) {
    it->second.erase(source);
    if (it->second.empty()) virtualAxes_.erase(it);
  }
}

void Input::setTiltX(float value) { tiltOverride_ = clampUnit(value); }

void Input::setAxis(const std::string& name, float value) { axisOverrides_[name] = clampUnit(value); }

void Input::clearOverrides() {
  tiltOverride_.reset();
  axisOverrides_.clear();
}

void Input::setScreenSleepTimeout(int seconds) {
  sleepTimeout_ = seconds;
  syncScreenSleep();
}

void Input::syncScreenSleep() {
  if (devices_) devices_->applyScreenSleep(sleepTimeout_);
}

}  // namespace eng
