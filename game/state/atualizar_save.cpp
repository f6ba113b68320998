/*
 * Credits the shared wallet through the capped addition, so repeated presses stop at INT_MAX; with
 * no keeper it only logs.
 */
#include "game/state/atualizar_save.h"

#include "game/state/moedas_script.h"
#include "platform/core/log.h"

namespace game {

void AtualizarSave::AddMoedaTeste() {
  MoedasScript* wallet = MoedasScript::instance;
  if (!wallet) {
    eng::debugLog("test coins: no wallet keeper in this scene; nothing added");
    return;
  }
  wallet->activeCoins.Coins = addToBalance(wallet->activeCoins.Coins, 10000);
  wallet->SaveM();
}

}  // namespace game
