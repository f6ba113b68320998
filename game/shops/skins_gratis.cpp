#include "game/shops/skins_gratis.h"

#include <algorithm>

#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

void show(const eng::Ref<eng::GameObject>& o, bool shown) {
  if (eng::GameObject* g = o.get()) g->setActive(shown);
}
const eng::Ref<eng::GameObject>& item(const std::vector<eng::Ref<eng::GameObject>>& list, int i) {
  static const eng::Ref<eng::GameObject> none;
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : none;
}

}  // namespace

// Entry 2 is the special skin, so at most two free skins fit before it.
int SkinsGratis::freeSkins() const {
  return static_cast<int>(std::min<std::size_t>(botaoTxt.size(), kSpecial));
}

// Every caller passes a free skin's entry or the special one, all below 3.
int& SkinsGratis::slot(int i) { return newSkins[static_cast<std::size_t>(i)]; }

void SkinsGratis::onCreate() {
  // A configuration with too short an array still gets a slot for the special skin.
  if (newSkins.size() <= kSpecial) newSkins.resize(kSpecial + 1, 0);
  for (int i = 0; i < freeSkins(); ++i) loadPrefs(i);
  loadSkin();
}

void SkinsGratis::update() {
  for (int i = 0; i < freeSkins(); ++i) {
    if (slot(i) == 0) {
      show(item(PegarGratis, i), true);
      show(item(Jogar, i), false);
    } else if (slot(i) == 1) {
      show(item(PegarGratis, i), false);
      show(item(Jogar, i), true);
    }
  }
  const MoedasScript* wallet = MoedasScript::instance;
  const int coins = wallet ? wallet->activeCoins.Coins : 0;
  const bool owned = slot(kSpecial) == 2;
  if (coins < preco && !owned) {
    show(Comprar, false);
    show(NpodeComprar, true);
    show(Jogar2, false);
    show(Rubis, true);
  }
  if (coins >= preco && !owned) {
    show(Comprar, true);
    show(NpodeComprar, false);
    show(Jogar2, false);
    show(Rubis, true);
  }
  if (owned) {
    show(Comprar, false);
    show(NpodeComprar, false);
    show(Rubis, false);
    show(Jogar2, true);
  }
}

void SkinsGratis::PegarSkin0(int K) {
  if (K < 0 || K >= freeSkins()) return;
  slot(K) = 1;
  savePrefs(K);
}

// Reached only through `Comprar`, which shows only while the coins cover the price and
// the skin is not owned; the balance is still checked, since a tap and a balance change
// may meet in one frame.
void SkinsGratis::ComprarSkin() {
  MoedasScript* wallet = MoedasScript::instance;
  if (!wallet || wallet->activeCoins.Coins < preco || slot(kSpecial) == 2) return;
  eng::Storage::Change purchase(engine().storage());
  wallet->activeCoins.Coins -= preco;
  wallet->SaveM();
  slot(kSpecial) = 2;
  saveSkin();
}

void SkinsGratis::SkinRubi() {
  MoedasScript* wallet = MoedasScript::instance;
  if (!wallet || wallet->activeCoins.Rubi < preRubi || slot(kSpecial) == 2) return;
  eng::Storage::Change purchase(engine().storage());
  wallet->activeCoins.Rubi -= preRubi;
  wallet->SaveM();
  slot(kSpecial) = 2;
  saveSkin();
}

void SkinsGratis::JogarCs(int i) {
  engine().prefs().setInt(prefs::kPersonagem, i);
  engine().prefs().flush();
  engine().scenes().load("Jogo");
}

void SkinsGratis::loadPrefs(int x) { slot(x) = engine().prefs().getInt(prefs::kNewSk); }
void SkinsGratis::savePrefs(int y) { engine().prefs().setInt(prefs::kNewSk, slot(y)); }
void SkinsGratis::loadSkin() { slot(kSpecial) = engine().prefs().getInt(prefs::kNewSk1); }
void SkinsGratis::saveSkin() { engine().prefs().setInt(prefs::kNewSk1, slot(kSpecial)); }

}  // namespace game
