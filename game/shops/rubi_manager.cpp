/*
 * Reads a stored request on creation and acts on it in start(), through the same method that opens
 * the panel from a button.
 */
#include "game/shops/rubi_manager.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"

namespace game {

void RubiManager::onCreate() { PodeAtivar = engine().prefs().getInt(prefs::kRubiAct); }

void RubiManager::start() {
  if (PodeAtivar != 1) return;
  AbrirRubis();
  // Cleared even when no panel is configured, since AbrirRubis() then does nothing.
  engine().prefs().setInt(prefs::kRubiAct, 0);
}

void RubiManager::AbrirRubis() {
  if (eng::GameObject* panel = TelaRubis.get()) panel->setActive(true);
}

void RubiManager::FecharTelaRubis() {
  if (eng::GameObject* panel = TelaRubis.get()) panel->setActive(false);
}

}  // namespace game
