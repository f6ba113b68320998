#include "game/menus/control.h"

#include "game/menus/pairs.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {

void Control::onCreate() { LoadPrefs(); }

void Control::update() {
  if (contro == 0) showPair(Celmov0, Setamov1, Celmov1, Setamov0);
  if (contro == 1) showPair(Celmov1, Setamov0, Celmov0, Setamov1);
}

void Control::CelMov() {
  if (contro != 0) eng::debugLog("setting: controls tilt");
  contro = 0;
  SavePrefs();
}

void Control::SetaMov() {
  if (contro != 1) eng::debugLog("setting: controls arrows");
  contro = 1;
  SavePrefs();
}

void Control::LoadPrefs() { contro = engine().prefs().getInt(prefs::kCont); }

void Control::SavePrefs() { engine().prefs().setInt(prefs::kCont, contro); }

}  // namespace game
