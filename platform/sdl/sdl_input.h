#pragma once
#include <memory>

#include "platform/input/input_devices.h"

union SDL_Event;

namespace eng {

class Input;

// SDL's input devices: the phone's accelerometer, pads (their accelerometers too), the
// browser's motion sensor, and the screen saver.
std::unique_ptr<InputDevices> makeSdlInputDevices();

// Turns one SDL event into Input's plain calls: keys and pad buttons by position, the
// sticks, the sensors, pads coming and going, the window losing the focus. Events of
// devices reach the input's SDL devices when it has them.
void handleSdlEvent(Input& input, const SDL_Event& event);

}  // namespace eng
