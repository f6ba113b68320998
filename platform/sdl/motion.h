#pragma once
#include <optional>

namespace eng {

// The browser's motion sensor. Phones running the game natively report tilt through SDL's
// sensor events instead, so outside the browser there is never a reading or a refusal.
struct BrowserMotion {
  std::optional<float> tilt;  // sideways tilt in g, −1..1, positive with the right edge down
  bool refused = false;       // the player said no when the page asked for the sensor
};

// The latest reading; the first call starts listening.
BrowserMotion browserMotion();

// The browser's vibration (navigator.vibrate); none outside the browser.
bool deviceCanVibrate();
void deviceVibrate(int milliseconds);

}  // namespace eng
