#include "platform/sdl/motion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

namespace {

constexpr double kGravity = 9.80665;

// Safari on iPhone and iPad reports the acceleration with the opposite sign of the
// standard (and of Chrome on Android).
double platformSign() {
  const int apple = EM_ASM_INT({
    var ua = navigator.userAgent || "";
    return /iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1) ? 1 : 0;
  });
  return apple ? 1.0 : -1.0;
}

struct Listener {
  std::optional<float> tilt;
  double sign = platformSign();

  Listener() { emscripten_set_devicemotion_callback(this, 1, &Listener::onMotion); }

  static EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
    auto* l = static_cast<Listener*>(self);
    // This emscripten never fills in which fields came: a missing one reads NaN.
    const double x = e->accelerationIncludingGravityX;
    if (!std::isfinite(x)) return EM_FALSE;
    // The reading is the reaction to gravity: with the right edge down it points left.
    l->tilt = static_cast<float>(std::clamp(l->sign * x / kGravity, -1.0, 1.0));
    return EM_FALSE;
  }
};

}  // namespace

BrowserMotion browserMotion() {
  static Listener* listener = new Listener();  // lives as long as the page
  BrowserMotion m;
  m.tilt = listener->tilt;
  m.refused = EM_ASM_INT({ return Module["alturaMotionRefused"] ? 1 : 0; }) != 0;
  return m;
}

// Desktop browsers answer to vibrate() too and do nothing; only a touch device buzzes.
bool deviceCanVibrate() {
  static const bool can = EM_ASM_INT({
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" &&
        (navigator.maxTouchPoints || 0) > 0 ? 1 : 0;
  }) != 0;
  return can;
}

void deviceVibrate(int milliseconds) {
  EM_ASM({ try { navigator.vibrate($0); } catch (e) {} }, milliseconds);
}

#else

BrowserMotion browserMotion() { return {}; }
bool deviceCanVibrate() { return false; }
void deviceVibrate(int) {}

#endif

}  // namespace eng
