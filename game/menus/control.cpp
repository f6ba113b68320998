/*
 * Holds the steering mode as one number, loaded at creation and stored on every tap. The handlers
 * leave the looks alone; update redraws all three options from the number each frame.
 */
#include "game/menus/control.h"

#include "game/menus/pairs.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {

void Control::onCreate() { LoadPrefs(); }

void Control::update() {
  // A stored mode outside 0 to 2 leaves the looks as they are until a tap replaces it.
  if (contro < 0 || contro > 2) return;
  // Each option shows its chosen look while it is the mode, its other look otherwise.
  showOne(contro == 0 ? Celmov0 : Celmov1, contro == 0 ? Celmov1 : Celmov0);
  // With contro at 1 this shows Setamov0, while the other two calls show Celmov1 and Toquemov1.
  showOne(contro == 1 ? Setamov0 : Setamov1, contro == 1 ? Setamov1 : Setamov0);
  showOne(contro == 2 ? Toquemov0 : Toquemov1, contro == 2 ? Toquemov1 : Toquemov0);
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

void Control::ToqueMov() {
  if (contro != 2) eng::debugLog("setting: controls touch");
  contro = 2;
  SavePrefs();
}

void Control::LoadPrefs() { contro = engine().prefs().getInt(prefs::kCont); }

void Control::SavePrefs() { engine().prefs().setInt(prefs::kCont, contro); }

}  // namespace game
