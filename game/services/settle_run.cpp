/*
 * Takes the wallet keeper's pending coin step and save at once, if both its flags are set.
 */
#include "game/services/settle_run.h"

#include "game/state/moedas_script.h"

namespace game {

void settleRunBeforeAd() {
  MoedasScript* keeper = MoedasScript::instance;
  if (!keeper || !keeper->GO || !keeper->Add) return;
  keeper->activeCoins.Bradesco();
  keeper->SaveM();
  // Cleared so that a repeated call stops at the guard above.
  keeper->Add = false;
}

}  // namespace game
