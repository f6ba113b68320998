/*
 * Copies the coin and ruby balances from the wallet and the best height from the game controller,
 * then writes them to the labels. The two sources are looked up separately, so a missing one
 * leaves only its own numbers at 0.
 */
#include "game/menus/inicio_moedas.h"

#include <string>

#include "game/run/game_controller.h"
#include "game/state/moedas_script.h"
#include "platform/core/log.h"
#include "platform/render/ui.h"

namespace game {

void InicioMoedas::start() {
  if (MoedasScript* wallet = MoedasScript::instance) {
    MaxCoins = wallet->activeCoins.Coins;
    Rubi = wallet->activeCoins.Rubi;
  } else {
    eng::debugLog("start menu: no wallet keeper; balances shown as 0");
  }
  if (GameController* controller = GameController::instance)
    MaxScore = controller->activeSave.TopScoreS;
  else
    eng::debugLog("start menu: no game controller; best height shown as 0");

  if (auto* l = rubiTxt.get()) l->text = std::to_string(Rubi);
  if (auto* l = scoreTxt.get()) l->text = std::to_string(MaxCoins);
  if (auto* l = MaxScoreTxt.get()) l->text = std::to_string(MaxScore) + "m";
}

}  // namespace game
