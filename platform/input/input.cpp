#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/input/motion.h"

namespace eng {
namespace {

// A full swing from rest to one side (or back) takes this long.
constexpr float kRampSeconds = 0.4f;

float clampUnit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// SDL reports the reaction to gravity, which points away from the ground: with the
// right edge down it reads negative x. The game wants that tilt positive.
float tiltFromAccel(float xMetresPerSecond2) { return clampUnit(-xMetresPerSecond2 / SDL_STANDARD_GRAVITY); }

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

float stickValue(Sint16 raw) { return clampUnit(static_cast<float>(raw) / 32767.0f); }

bool isBackKey(const SDL_Keysym& k) {
  return k.scancode == SDL_SCANCODE_AC_BACK || k.scancode == SDL_SCANCODE_ESCAPE || k.sym == SDLK_AC_BACK ||
         k.sym == SDLK_ESCAPE;
}

}  // namespace

struct Input::Devices {
  SDL_Sensor* sensor = nullptr;
  SDL_SensorID sensorId = -1;
  bool sensorScanned = false;
  std::optional<float> sensorTilt;

  std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> controllers;
  // Latest reading per controller; the last entry is the freshest.
  std::vector<std::pair<SDL_JoystickID, float>> controllerTilts;

  ~Devices() {
    if (sensor && SDL_WasInit(SDL_INIT_SENSOR) && SDL_SensorFromInstanceID(sensorId) == sensor) SDL_SensorClose(sensor);
    for (auto& [id, c] : controllers) closeController(id, c);
  }

  static void closeController(SDL_JoystickID id, SDL_GameController* c) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_GameControllerFromInstanceID(id) == c) SDL_GameControllerClose(c);
  }

  // Quitting a subsystem closes its devices behind our back; a later init starts over.
  void forgetClosedDevices() {
    if (!SDL_WasInit(SDL_INIT_SENSOR)) {
      sensor = nullptr;
      sensorId = -1;
      sensorScanned = false;
      sensorTilt.reset();
    }
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) controllers.clear();
  }

  // Phones don't grow accelerometers, so one look per subsystem init is enough.
  void openSensorOnce() {
    if (sensorScanned || !SDL_WasInit(SDL_INIT_SENSOR)) return;
    sensorScanned = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      if ((sensor = SDL_SensorOpen(i))) {
        sensorId = SDL_SensorGetInstanceID(sensor);
        return;
      }
    }
  }

  void controllerAdded(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    const bool known = std::any_of(controllers.begin(), controllers.end(), [&](const auto& e) { return e.first == id; });
    if (known) {
      SDL_GameControllerClose(c);
      return;
    }
    // Every pad steers with its stick and d-pad and walks the interface; one with an
    // accelerometer also tilts.
    if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL)) SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
    controllers.emplace_back(id, c);
  }

  // True when it was one of ours.
  bool controllerRemoved(SDL_JoystickID id) {
    std::erase_if(controllerTilts, [&](const auto& e) { return e.first == id; });
    return std::erase_if(controllers, [&](const auto& e) {
             if (e.first != id) return false;
             closeController(e.first, e.second);
             return true;
           }) > 0;
  }

  void controllerReading(SDL_JoystickID id, float tilt) {
    std::erase_if(controllerTilts, [&](const auto& e) { return e.first == id; });
    controllerTilts.emplace_back(id, tilt);
  }

  std::optional<float> tilt() const {
    if (sensorTilt) return sensorTilt;
    if (const BrowserMotion m = browserMotion(); m.tilt) return m.tilt;
    if (!controllerTilts.empty()) return controllerTilts.back().second;
    return std::nullopt;
  }
};

Input::Input() : devices_(std::make_unique<Devices>()) {
  // From the start, so the first reading is there when a run begins.
  browserMotion();
#if defined(__ANDROID__)
  // Otherwise the system back button closes the activity before the game can ask.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
}

Input::~Input() = default;

void Input::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      onKey(event, true);
      break;
    case SDL_KEYUP:
      onKey(event, false);
      break;
    case SDL_SENSORUPDATE:
      if (devices_->sensor && event.sensor.which == devices_->sensorId)
        devices_->sensorTilt = tiltFromAccel(event.sensor.data[0]);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (event.csensor.sensor == SDL_SENSOR_ACCEL)
        devices_->controllerReading(event.csensor.which, tiltFromAccel(event.csensor.data[0]));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      devices_->controllerAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (devices_->controllerRemoved(event.cdevice.which)) {
        pending_.controllerLost = true;
        // What the pad held goes with it.
        held_ &= ~(kPadLeft | kPadRight);
        stickX_ = stickY_ = 0;
        stickNavX_ = stickNavY_ = 0;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      onPadButton(event, true);
      break;
    case SDL_CONTROLLERBUTTONUP:
      onPadButton(event, false);
      break;
    case SDL_CONTROLLERAXISMOTION:
      onPadAxis(event);
      break;
    case SDL_WINDOWEVENT:
      // A browser tab that is hidden reports that, not always a lost focus.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        pending_.focusLost = true;
        releaseEverything();
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pending_.focusLost = true;
      releaseEverything();
      break;
    default:
      break;
  }
}

void Input::onKey(const SDL_Event& event, bool down) {
  const SDL_Keysym& k = event.key.keysym;
  const bool accept = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER ||
                      k.scancode == SDL_SCANCODE_SPACE;
  if (accept && !event.key.repeat) (down ? pending_.acceptDown : pending_.acceptUp) = true;
  // A held arrow walks on through a list, as the system repeats it.
  if (down) {
    switch (k.scancode) {
      case SDL_SCANCODE_UP: pending_.moves.push_back(FocusMove::Up); break;
      case SDL_SCANCODE_DOWN: pending_.moves.push_back(FocusMove::Down); break;
      case SDL_SCANCODE_LEFT: pending_.moves.push_back(FocusMove::Left); break;
      case SDL_SCANCODE_RIGHT: pending_.moves.push_back(FocusMove::Right); break;
      case SDL_SCANCODE_TAB:
        pending_.moves.push_back((k.mod & KMOD_SHIFT) ? FocusMove::Previous : FocusMove::Next);
        break;
      default: break;
    }
  }
  if (down && event.key.repeat) return;
  if (down && isBackKey(k)) pending_.back = true;
  if (down && (k.scancode == SDL_SCANCODE_PAUSE || k.scancode == SDL_SCANCODE_P)) pending_.pause = true;
  // By position, so other keyboard layouts steer with the same keys.
  unsigned bit = 0;
  switch (k.scancode) {
    case SDL_SCANCODE_LEFT: bit = kLeftArrow; break;
    case SDL_SCANCODE_A: bit = kA; break;
    case SDL_SCANCODE_RIGHT: bit = kRightArrow; break;
    case SDL_SCANCODE_D: bit = kD; break;
    default: return;
  }
  held_ = down ? (held_ | bit) : (held_ & ~bit);
}

void Input::onPadButton(const SDL_Event& event, bool down) {
  unsigned bit = 0;
  switch (event.cbutton.button) {
    case SDL_CONTROLLER_BUTTON_A:
      (down ? pending_.acceptDown : pending_.acceptUp) = true;
      return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      if (down) pending_.back = true;
      return;
    case SDL_CONTROLLER_BUTTON_START:
      if (down) pending_.pause = true;
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      if (down) pending_.moves.push_back(FocusMove::Up);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      if (down) pending_.moves.push_back(FocusMove::Down);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      if (down) pending_.moves.push_back(FocusMove::Left);
      bit = kPadLeft;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      if (down) pending_.moves.push_back(FocusMove::Right);
      bit = kPadRight;
      break;
    default:
      return;
  }
  held_ = down ? (held_ | bit) : (held_ & ~bit);
}

void Input::onPadAxis(const SDL_Event& event) {
  const float v = stickValue(event.caxis.value);
  auto flick = [&](float value, int& armed, FocusMove negative, FocusMove positive) {
    if (armed == 0 && std::fabs(value) >= kStickFlick) {
      armed = value < 0 ? -1 : 1;
      pending_.moves.push_back(value < 0 ? negative : positive);
    } else if (armed != 0 && std::fabs(value) < kStickRearm) {
      armed = 0;
    }
  };
  if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    stickX_ = v;
    flick(v, stickNavX_, FocusMove::Left, FocusMove::Right);
  } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // Down on the stick reads positive.
    stickY_ = v;
    flick(v, stickNavY_, FocusMove::Up, FocusMove::Down);
  }
}

float Input::stickX() const {
  if (std::fabs(stickX_) < kStickDeadZone) return 0;
  // From the dead zone's edge, so steering starts gently rather than with a jump.
  return std::copysign((std::fabs(stickX_) - kStickDeadZone) / (1 - kStickDeadZone), stickX_);
}

// A touch or key released while the app is away never reports it; leaving it held
// would steer on its own when the player returns.
void Input::releaseEverything() {
  held_ = 0;
  virtualAxes_.clear();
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
  current_ = pending_;
  pending_ = Flags{};
  devices_->forgetClosedDevices();
  devices_->openSensorOnce();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) appliedSleep_.reset();
  syncScreenSleep();
}

float Input::tiltX() const {
  if (tiltOverride_) return *tiltOverride_;
  if (held_ == 0 && keyTilt_ == 0) {
    // A stick held over is a tilt held as far, a full push as far as a held key.
    if (const float stick = stickX(); stick != 0) return stick * keyTiltMax_;
    if (const std::optional<float> device = devices_->tilt()) return *device;
  }
  return keyTilt_;
}

float Input::axis(const std::string& name) const {
  if (auto it = axisOverrides_.find(name); it != axisOverrides_.end()) return it->second;
  float sum = name == "Horizontal" ? keyDirection() + stickX() : 0.0f;
  if (auto it = virtualAxes_.find(name); it != virtualAxes_.end())
    for (const auto& [source, value] : it->second) sum += value;
  return clampUnit(sum);
}

bool Input::tiltRefused() const { return browserMotion().refused; }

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
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  const bool never = sleepTimeout_ == kNeverSleep;
  if (appliedSleep_ && (*appliedSleep_ == kNeverSleep) == never) return;
  if (never) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  appliedSleep_ = sleepTimeout_;
}

}  // namespace eng
