/*
 * Copies the wallet's balances into labels and credits ruby packs to that same wallet record, so a
 * credit reaches the ruby label at the next update without being passed along.
 */
#include "game/shops/tela_rubis.h"

#include <string>

#include "game/state/moedas_script.h"
#include "platform/core/log.h"
#include "platform/render/ui.h"

namespace game {

void Tela_Rubis::start() {
  if (const MoedasScript* wallet = MoedasScript::instance) MaxCoins = wallet->activeCoins.Coins;
  if (eng::Label* l = scoreTxt.get()) l->text = std::to_string(MaxCoins);
}

void Tela_Rubis::update() {
  if (const MoedasScript* wallet = MoedasScript::instance) Rb = wallet->activeCoins.Rubi;
  if (eng::Label* l = RubiTxt.get()) l->text = std::to_string(Rb);
}

void Tela_Rubis::AddRubis(int n) {
  MoedasScript* wallet = MoedasScript::instance;
  // Checked before the index is cast and used: with three packs, -1 or 3 credits nothing.
  if (!wallet || n < 0 || static_cast<std::size_t>(n) >= QuantidadeRubis.size()) {
    eng::debugLog("AddRubis: no wallet keeper or no pack " + std::to_string(n) + "; nothing credited");
    return;
  }
  wallet->activeCoins.Rubi = addToBalance(wallet->activeCoins.Rubi, QuantidadeRubis[static_cast<std::size_t>(n)]);
  wallet->SaveM();
}

}  // namespace game
