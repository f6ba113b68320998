/*
 * Sells one extra theme for coins, keeping its state in entry 0 of `cenarioNovo` and in a
 * preference. Creation loads that state, each frame picks one of three buttons from ownership and
 * balance, and buying debits the wallet, marks the theme owned and stores both.
 */
#include "game/shops/novo_cen.h"

#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

constexpr int kOwned = 2;

void show(const std::vector<eng::Ref<eng::GameObject>>& list, bool shown) {
  if (!list.empty())
    if (eng::GameObject* o = list.front().get()) o->setActive(shown);
}

}  // namespace

bool NovoCen::owned() const { return !cenarioNovo.empty() && cenarioNovo[0] == kOwned; }
// With no price configured the theme costs 0, so a balance of 0 already shows the buy button.
int NovoCen::price() const { return preco.empty() ? 0 : preco[0]; }

void NovoCen::onCreate() { loadPrefs(); }

void NovoCen::update() {
  MoedasScript* wallet = MoedasScript::instance;
  const int coins = wallet ? wallet->activeCoins.Coins : 0;
  if (owned()) {
    show(B2, true);
    show(B0, false);
    show(B1, false);
  } else {
    const bool short_ = coins < price();
    show(B0, short_);
    show(B1, !short_);
    show(B2, false);
  }
}

void NovoCen::Comprar() {
  MoedasScript* wallet = MoedasScript::instance;
  // Ownership is tested here too, so a repeated tap deducts nothing more.
  if (!wallet || wallet->activeCoins.Coins < price() || owned()) return;
  eng::Storage::Change purchase(engine().storage());
  wallet->activeCoins.Coins -= price();
  wallet->SaveM();
  // Entry 0 exists by now, because loadPrefs() adds it to an empty list on creation.
  cenarioNovo[0] = kOwned;
  savePrefs();
}

void NovoCen::Jogar(int nb) {
  engine().prefs().setInt(prefs::kCenario, nb);
  engine().prefs().flush();
  engine().scenes().load("Jogo");
}

void NovoCen::loadPrefs() {
  if (cenarioNovo.empty()) cenarioNovo.push_back(0);
  cenarioNovo[0] = engine().prefs().getInt(prefs::kNewCen);
}

void NovoCen::savePrefs() { engine().prefs().setInt(prefs::kNewCen, cenarioNovo[0]); }

}  // namespace game
