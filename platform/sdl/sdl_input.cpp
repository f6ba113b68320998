#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/sdl/motion.h"

namespace eng {
namespace {

float clampUnit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// SDL reports the reaction to gravity, which points away from the ground: with the
// right edge down it reads negative x. The game wants that tilt positive.
float tiltFromAccel(float xMetresPerSecond2) { return clampUnit(-xMetresPerSecond2 / SDL_STANDARD_GRAVITY); }

float stickValue(Sint16 raw) { return clampUnit(static_cast<float>(raw) / 32767.0f); }

bool isBackKey(const SDL_Keysym& k) {
  return k.scancode == SDL_SCANCODE_AC_BACK || k.scancode == SDL_SCANCODE_ESCAPE || k.sym == SDLK_AC_BACK ||
         k.sym == SDLK_ESCAPE;
}

class SdlInputDevices final : public InputDevices {
 public:
  void textEntry(bool on) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  SDL_Sensor* sensor = nullptr;
  SDL_SensorID sensorId = -1;
  bool sensorScanned = false;
  std::optional<float> sensorTilt;

  std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> controllers;
  // Latest reading per controller; the last entry is the freshest.
  std::vector<std::pair<SDL_JoystickID, float>> controllerTilts;

  SdlInputDevices() {
    // From the start, so the first reading is there when a run begins.
    browserMotion();
#if defined(__ANDROID__)
    // Otherwise the system back button closes the activity before the game can ask.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#endif
  }

  ~SdlInputDevices() override {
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

  void beforeFrame() override {
    forgetClosedDevices();
    openSensorOnce();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) appliedSleep.reset();
  }

  bool tiltRefused() const override { return browserMotion().refused; }

  void applyScreenSleep(int timeout) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const bool never = timeout == Input::kNeverSleep;
    if (appliedSleep && (*appliedSleep == Input::kNeverSleep) == never) return;
    if (never) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    appliedSleep = timeout;
  }

  std::optional<int> appliedSleep;

  std::string keyName(int scancode) const override {
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return {};
    // The key at that place on a US keyboard; needs no video subsystem.
    const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    const char* name = code != SDLK_UNKNOWN ? SDL_GetKeyName(code) : "";
    if (!name || !*name) name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    return name ? name : "";
  }

  bool canVibrate() const override { return deviceCanVibrate(); }
  void vibrate(int milliseconds) override { deviceVibrate(milliseconds); }

  std::optional<float> tilt() const override {
    if (sensorTilt) return sensorTilt;
    if (const BrowserMotion m = browserMotion(); m.tilt) return m.tilt;
    if (!controllerTilts.empty()) return controllerTilts.back().second;
    return std::nullopt;
  }
};


// Input names keys by their USB HID usage ids, which SDL's scancodes are.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_D == 7 && SDL_SCANCODE_P == 19 && SDL_SCANCODE_RETURN == 40 &&
              SDL_SCANCODE_ESCAPE == 41 && SDL_SCANCODE_TAB == 43 && SDL_SCANCODE_SPACE == 44 &&
              SDL_SCANCODE_PAUSE == 72 && SDL_SCANCODE_RIGHT == 79 && SDL_SCANCODE_LEFT == 80 &&
              SDL_SCANCODE_DOWN == 81 && SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_ENTER == 88 &&
              SDL_SCANCODE_AC_BACK == 270 && SDL_NUM_SCANCODES == 512);

void onKey(Input& in, const SDL_Event& event, bool down) {
  const SDL_Keysym& k = event.key.keysym;
  if (in.textEntry()) {
    // Letters, digits and Space are text now; Backspace and Enter edit and submit it.
    if (down && k.scancode == SDL_SCANCODE_BACKSPACE) in.eraseText();
    if (down && !event.key.repeat && (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER))
      in.submitText();
    const bool keepsItsJob = k.scancode == SDL_SCANCODE_UP || k.scancode == SDL_SCANCODE_DOWN ||
                             k.scancode == SDL_SCANCODE_LEFT || k.scancode == SDL_SCANCODE_RIGHT ||
                             k.scancode == SDL_SCANCODE_TAB || isBackKey(k);
    if (!keepsItsJob) return;
  }
  const bool accept = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER ||
                      k.scancode == SDL_SCANCODE_SPACE;
  if (accept && !event.key.repeat) in.pressAccept(down);
  // A held arrow walks on through a list, as the system repeats it.
  if (down) {
    switch (k.scancode) {
      case SDL_SCANCODE_UP: in.moveFocus(Input::FocusMove::Up); break;
      case SDL_SCANCODE_DOWN: in.moveFocus(Input::FocusMove::Down); break;
      case SDL_SCANCODE_LEFT: in.moveFocus(Input::FocusMove::Left); break;
      case SDL_SCANCODE_RIGHT: in.moveFocus(Input::FocusMove::Right); break;
      case SDL_SCANCODE_TAB:
        in.moveFocus((k.mod & KMOD_SHIFT) ? Input::FocusMove::Previous : Input::FocusMove::Next);
        break;
      default: break;
    }
  }
  if (down && event.key.repeat) return;
  if (down && isBackKey(k)) in.pressBack();
  if (down && (k.scancode == SDL_SCANCODE_PAUSE || k.scancode == SDL_SCANCODE_P)) in.pressPause();
  if (down) in.pressKey(k.scancode);
  // By position, so other keyboard layouts steer with the same keys; the letters are the
  // player's choice (A and D unless chosen).
  if (k.scancode == SDL_SCANCODE_LEFT) in.hold(Input::kLeftArrow, down);
  else if (k.scancode == SDL_SCANCODE_RIGHT) in.hold(Input::kRightArrow, down);
  else if (k.scancode == in.steeringKey(-1)) in.hold(Input::kA, down);
  else if (k.scancode == in.steeringKey(1)) in.hold(Input::kD, down);
}

void onPadButton(Input& in, const SDL_Event& event, bool down) {
  switch (event.cbutton.button) {
    case SDL_CONTROLLER_BUTTON_A:
      in.pressAccept(down);
      return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      if (down) in.pressBack();
      return;
    case SDL_CONTROLLER_BUTTON_START:
      if (down) in.pressPause();
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      if (down) in.moveFocus(Input::FocusMove::Up);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      if (down) in.moveFocus(Input::FocusMove::Down);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      if (down) in.moveFocus(Input::FocusMove::Left);
      in.hold(Input::kPadLeft, down);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      if (down) in.moveFocus(Input::FocusMove::Right);
      in.hold(Input::kPadRight, down);
      return;
    default:
      return;
  }
}

}  // namespace

std::unique_ptr<InputDevices> makeSdlInputDevices() { return std::make_unique<SdlInputDevices>(); }

void handleSdlEvent(Input& in, const SDL_Event& event) {
  auto* devices = dynamic_cast<SdlInputDevices*>(in.devices());
  switch (event.type) {
    case SDL_KEYDOWN:
      onKey(in, event, true);
      break;
    case SDL_KEYUP:
      onKey(in, event, false);
      break;
    case SDL_TEXTINPUT:
      if (in.textEntry()) in.typeText(event.text.text);
      break;
    case SDL_SENSORUPDATE:
      if (devices && devices->sensor && event.sensor.which == devices->sensorId)
        devices->sensorTilt = tiltFromAccel(event.sensor.data[0]);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (devices && event.csensor.sensor == SDL_SENSOR_ACCEL)
        devices->controllerReading(event.csensor.which, tiltFromAccel(event.csensor.data[0]));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (devices) devices->controllerAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (devices && devices->controllerRemoved(event.cdevice.which)) in.loseController();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      onPadButton(in, event, true);
      break;
    case SDL_CONTROLLERBUTTONUP:
      onPadButton(in, event, false);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) in.moveStick(false, stickValue(event.caxis.value));
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) in.moveStick(true, stickValue(event.caxis.value));
      break;
    case SDL_WINDOWEVENT:
      // A browser tab that is hidden reports that, not always a lost focus.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_HIDDEN)
        in.loseFocus();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      in.loseFocus();
      break;
    default:
      break;
  }
}

}  // namespace eng
