/*
 * Works out which steering way applies, shows its hint, and hides it once the player steers that
 * way firmly enough. Each way is one bit of a stored mask; update reads the mask, may add the
 * current bit, and decides visibility from the mask and steered_ together.
 */
#include "game/run/dica_controle.h"

#include <cmath>

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_devices.h"
#include "platform/storage/prefs.h"

namespace game {

namespace {

// How far a steer must go to count: a deliberate tilt, a held key or arrow.
constexpr float kTiltSteer = 0.15f;
constexpr float kAxisSteer = 0.5f;

// A missing device list counts as no sensor.
bool sensorReads(const eng::Input& in) {
  const eng::InputDevices* devices = in.devices();
  return devices && devices->tilt();
}

}  // namespace

// The order of the tests matters: mode 2 wins even when tilt is refused, while a refusal turns
// mode 0 into arrows, as ControlPlayer does.
DicaControle::Way DicaControle::way() const {
  eng::Input& in = engine().input();
  const int cont = engine().prefs().getInt(prefs::kCont);
  if (cont == 2) return kTouch;
  if (cont == 1 || in.tiltRefused()) return kArrows;
  return sensorReads(in) ? kTiltSensor : kTiltKeys;
}

const char* DicaControle::words(Way way, bool portuguese, bool phone) {
  switch (way) {
    case kTiltSensor: return portuguese ? "Incline o celular para os lados para mover" : "Tilt the phone sideways to steer";
    case kTiltKeys: return portuguese ? "Use ← → ou A e D para mover" : "Steer with ← → or A and D";
    case kArrows:
      if (phone) return portuguese ? "Segure as setas para mover" : "Hold the arrows to steer";
      return portuguese ? "Segure as setas (ou ← →) para mover" : "Hold the arrows (or ← →) to steer";
    case kTouch:
      if (phone) return portuguese ? "Toque e segure um lado da tela para mover" : "Touch and hold a side of the screen to steer";
      return portuguese ? "Segure um lado da tela (ou ← →) para mover" : "Hold a side of the screen (or ← →) to steer";
  }
  return "";
}

void DicaControle::update() {
  eng::GameObject* hint = Dica.get();
  if (!hint) return;
  eng::Prefs& prefs = engine().prefs();
  const Way now = way();
  const int seen = prefs.getInt(prefs::kDicaControle);
  if (!steered_) {
    const eng::Input& in = engine().input();
    // Arrows and touch are judged by the axis, both tilt ways by tiltX. The sign is dropped, so an
    // axis of -0.5 counts, while a tilt of 0.1 does not.
    steered_ = now == kArrows || now == kTouch ? std::abs(in.axis("Horizontal")) >= kAxisSteer : std::abs(in.tiltX()) >= kTiltSteer;
    // With seen at 1 and the arrows in force, 1 | 4 stores 5. A bit already present causes no
    // write.
    if (steered_ && !(seen & now)) prefs.setInt(prefs::kDicaControle, seen | now);
  }
  // seen still holds the mask from before the write, so steered_ is what hides the hint in the
  // frame of the first steer.
  const bool show = !steered_ && !(seen & now);
  if (show)
    if (eng::Label* l = Texto.get()) l->text = words(now, prefs.getInt(prefs::kIdioma) == 0, sensorReads(engine().input()));
  hint->setActive(show);
}

}  // namespace game
