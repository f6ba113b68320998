/*
 * Pays each mission's coin reward once, against a best height taken at the start of the visit.
 * Creation loads the mission record, start() sorts the uncollected missions into waiting or
 * payable, and each frame maps those states to buttons. Collecting marks the mission done, credits
 * the shared wallet and saves both.
 */
#include "game/shops/miision_manager.h"

#include <algorithm>
#include <string>

#include "game/run/game_controller.h"
#include "game/state/moedas_script.h"
#include "game/state/record_keeping.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "platform/core/log.h"
#include "platform/render/ui.h"

namespace game {
namespace {

void show(const eng::Ref<eng::GameObject>& o, bool shown) {
  if (eng::GameObject* g = o.get()) g->setActive(shown);
}

void write(const eng::Ref<eng::Label>& l, int value) {
  if (eng::Label* label = l.get()) label->text = std::to_string(value);
}

}  // namespace

int Miision_Manager::missions() const { return static_cast<int>(botao_txt.size()); }

// Guards the direct indexing in the other methods: a mission lacking an entry in one of these
// arrays is skipped instead of read past the end.
bool Miision_Manager::configured(int i) const {
  const auto has = [i](const auto& v) { return i >= 0 && i < static_cast<int>(v.size()); };
  return has(botao_txt) && has(Objetivo) && has(Valor) && has(botao1) && has(botao2) && has(botao3);
}

void Miision_Manager::onCreate() { LoadMi(); }

void Miision_Manager::start() {
  // Without a controller the best height counts as 0, so missions with a positive objective stay
  // closed for the visit.
  TopS = GameController::instance ? GameController::instance->activeSave.TopScoreS : 0;
  for (int i = 0; i < missions(); ++i) {
    if (!configured(i) || activeMissi.state(i) == 2) continue;
    // Reaching the objective exactly is enough: a best height of 100 against an objective of 100
    // makes the reward payable.
    if (TopS < Objetivo[i])
      activeMissi.NFeito(i);
    else
      activeMissi.PodePegar(i);
    write(botao_txt[i], Valor[i]);
  }
}

void Miision_Manager::update() {
  if (MoedasScript* wallet = MoedasScript::instance) {
    write(moedas_txt, wallet->activeCoins.Coins);
    write(Rubi_txt, wallet->activeCoins.Rubi);
  }
  for (int i = 0; i < missions(); ++i) CorButton(i);
}

void Miision_Manager::CorButton(int nb) {
  if (!configured(nb)) return;
  switch (activeMissi.state(nb)) {
    case 0:
      show(botao1[nb], true);
      show(botao2[nb], false);
      break;
    case 1:
      show(botao1[nb], false);
      show(botao2[nb], true);
      break;
    case 2:
      show(botao1[nb], false);
      show(botao2[nb], false);
      // The done mark is only switched on here; states 0 and 1 leave it as it was.
      show(botao3[nb], true);
      break;
    default:
      break;
  }
}

void Miision_Manager::selectChar(int numeroButton) {
  if (!configured(numeroButton)) return;
  if (TopS < Objetivo[numeroButton]) return;
  // The state changes in memory at once, so a second tap stops here even before update() has
  // hidden the button.
  if (activeMissi.state(numeroButton) == 2) return;
  MoedasScript* wallet = MoedasScript::instance;
  // Without a wallet there is nothing to pay into, and a mission marked done unpaid
  // could never be collected again.
  if (!wallet) return;
  // Created before the first change and alive until return, so both saves below fall within it.
  eng::Storage::Change reward(engine().storage());
  activeMissi.Feito(numeroButton);
  wallet->activeCoins.Coins = addToBalance(wallet->activeCoins.Coins, Valor[numeroButton]);
  wallet->SaveM();
  SaveMi();
}

void Miision_Manager::LoadMi() {
  if (loadRecord(engine(), activeMissi)) eng::debugLog("missions loaded");
}

void Miision_Manager::SaveMi() {
  if (saveRecord(engine(), activeMissi))
    eng::debugLog("missions saved");
  else
    eng::debugLog("missions could not be saved; the file on disk keeps its last states");
}

}  // namespace game
