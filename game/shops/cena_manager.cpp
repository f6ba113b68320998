/*
 * Turns the theme ownership record and the coin balance into buttons, purchases and run starts.
 * Creation loads the record and opens a page; each frame then works out the unowned states again
 * from the shared wallet, and the buttons follow those states. A purchase changes the record and
 * the wallet and saves both, while starting a run stores the theme number and loads the game
 * scene.
 */
#include "game/shops/cena_manager.h"

#include <string>

#include "game/shops/entry_lists.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "platform/core/log.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

constexpr int kOwned = 2;

using entries::at;
using entries::show;
using entries::write;

}  // namespace

int Cena_Manager::themes() const { return static_cast<int>(botao_txt.size()); }

void Cena_Manager::onCreate() {
  LoadC();
  // Comes after the load, so theme 0 ends up owned whatever the file holds.
  activeCena.Comprado2(0);
  int k = engine().prefs().getInt(prefs::kCenario);
  // A number no entry has (never written by the game) opens on the first theme, so the
  // shop never opens on an empty page.
  if (!at(Cenario, k)) {
    eng::debugLog("Cena_Manager: no entry for theme " + std::to_string(k) + "; showing theme 0");
    k = 0;
  }
  show(at(Cenario, k), true);
}

void Cena_Manager::update() {
  MoedasScript* wallet = MoedasScript::instance;
  const int coins = wallet ? wallet->activeCoins.Coins : 0;
  write(moedas_txt.get(), coins);
  write(Rubi_txt.get(), wallet ? wallet->activeCoins.Rubi : 0);

  for (int i = 0; i < themes(); ++i) {
    if (activeCena.state(i) == kOwned) continue;
    // Having exactly the price is enough: at price 500, 499 coins give state 0 and 500 give state
    // 1. A theme missing from `preco` reads as price 0.
    if (coins < at(preco, i))
      activeCena.NPodeComprar2(i);
    else
      activeCena.PodeComprar2(i);
  }
  for (int i = 0; i < themes(); ++i)
    if (activeCena.state(i) == 1) write(at(botao_txt, i), at(preco, i));
  for (int i = 0; i < themes(); ++i) {
    const int state = activeCena.state(i);
    show(at(botao0, i), state == 0);
    show(at(botao1, i), state == 1);
    show(at(botao2, i), state == kOwned);
  }
}

void Cena_Manager::selectChar(int numeroButton) {
  MoedasScript* wallet = MoedasScript::instance;
  if (!wallet || numeroButton < 0 || numeroButton >= themes()) return;
  MoedasData& w = wallet->activeCoins;
  // Tests the balance itself rather than state 1, which update() may have worked out from an older
  // balance.
  if (w.Coins < at(preco, numeroButton)) return;
  if (activeCena.state(numeroButton) == kOwned) return;
  // Lives until the function returns, so the wallet save and the record save both fall within it.
  eng::Storage::Change purchase(engine().storage());
  activeCena.Comprado2(numeroButton);
  w.Coins -= at(preco, numeroButton);
  wallet->SaveM();
  SaveC();
}

void Cena_Manager::Jogar(int nb) {
  if (activeCena.state(nb) != kOwned) return;
  engine().prefs().setInt(prefs::kCenario, nb);
  engine().prefs().flush();
  engine().scenes().load("Jogo");
}

void Cena_Manager::LoadC() {
  if (loadRecord(engine(), activeCena)) eng::debugLog("scenario shop record loaded");
}

void Cena_Manager::SaveC() {
  if (saveRecord(engine(), activeCena))
    eng::debugLog("scenario shop record saved");
  else
    eng::debugLog("scenario shop record could not be saved; the file on disk keeps its last states");
}

}  // namespace game
