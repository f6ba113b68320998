/*
 * Sells skins for coins or rubies and starts runs with owned ones. Creation loads the ownership
 * record and start() marks the default and bonus skins owned; from then on each frame derives the
 * unowned states from the coin balance and sets buttons, prices and tints to match. Both ways of
 * buying end in the same owned state and save the wallet before the record.
 */
#include "game/shops/store_manager2.h"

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
constexpr int kBonusSkins[] = {18, 19, 20};
constexpr eng::Color kNotOwned{128, 128, 128, 255};
constexpr eng::Color kOwnedTint{255, 255, 255, 255};

using entries::at;
using entries::show;
using entries::write;
// Does nothing for a null object or one without an image.
void tint(eng::GameObject* o, eng::Color c) {
  if (auto* image = o ? o->getComponent<eng::Image>() : nullptr) image->tint = c;
}

}  // namespace

// The price labels set the number of entries; the other lists may be shorter, since at() gives
// null or 0 past their end.
int Store_Manager2::entries() const { return static_cast<int>(botao_txt.size()); }

void Store_Manager2::onCreate() { LoadLD(); }

// Skin 0 is always there to play. The bonus skins are owned at all times too, so a file
// edited or damaged into a lower state cannot leave their play buttons dead.
void Store_Manager2::start() {
  activeLoja.Comprado(0);
  // Nothing is saved at this point; these states reach the file with the next purchase.
  for (int bonus : kBonusSkins) activeLoja.Comprado(bonus);
}

void Store_Manager2::update() {
  MoedasScript* wallet = MoedasScript::instance;
  const int coins = wallet ? wallet->activeCoins.Coins : 0;
  write(moedas_txt.get(), coins);
  write(Rubi_txt.get(), wallet ? wallet->activeCoins.Rubi : 0);

  for (int i = 0; i < entries(); ++i) {
    if (activeLoja.state(i) != kOwned) {
      // Coins alone choose between the two looks: at price 300, 299 coins show `BA` and 300 show
      // `BB`. The ruby button shows in both cases, because the ruby balance is tested only when it
      // is pressed.
      if (coins < at(preço, i)) {
        activeLoja.NPodeComprar(i);
        show(at(BA, i), true);
        show(at(BB, i), false);
      } else {
        activeLoja.PodeComprar(i);
        show(at(BA, i), false);
        show(at(BB, i), true);
        write(at(botao_txt, i), at(preço, i));
      }
      show(at(JO, i), false);
      show(at(RubiBtt, i), true);
      write(at(RubiPre_txt, i), at(preçoRubi, i));
      tint(at(Image, i), kNotOwned);
    }
    if (activeLoja.state(i) == kOwned) {
      show(at(BA, i), false);
      show(at(BB, i), false);
      show(at(JO, i), true);
      show(at(RubiBtt, i), false);
      tint(at(Image, i), kOwnedTint);
    }
  }
  // Shown on each frame whatever the balance or the record says.
  for (const auto& play : JogarComp) show(play.get(), true);
}

void Store_Manager2::selectChar(int numeroButton) {
  MoedasScript* wallet = MoedasScript::instance;
  if (!wallet || numeroButton < 0 || numeroButton >= entries()) return;
  MoedasData& w = wallet->activeCoins;
  if (w.Coins < at(preço, numeroButton)) return;
  if (activeLoja.state(numeroButton) == kOwned) return;
  eng::Storage::Change purchase(engine().storage());
  activeLoja.Comprado(numeroButton);
  w.Coins -= at(preço, numeroButton);
  wallet->SaveM();
  SaveLD();
}

void Store_Manager2::selectCharRubi(int nb) {
  MoedasScript* wallet = MoedasScript::instance;
  if (!wallet || nb < 0 || nb >= entries()) return;
  MoedasData& w = wallet->activeCoins;
  const bool owned = activeLoja.state(nb) == kOwned;
  // Too few rubies open the panel only for a skin still to be bought: 5 rubies against a price of
  // 10 open it and buy nothing, while an owned skin returns without it.
  if (w.Rubi < at(preçoRubi, nb) && !owned) show(showRubis.get(), true);
  if (w.Rubi < at(preçoRubi, nb)) return;
  if (owned) return;
  // Created before the first change and held until return, so the wallet and record saves both lie
  // inside it.
  eng::Storage::Change purchase(engine().storage());
  activeLoja.Comprado(nb);
  w.Rubi -= at(preçoRubi, nb);
  wallet->SaveM();
  SaveLD();
}

void Store_Manager2::JogarPer(int j) {
  // The one check on the number: bonus skins pass it because start() marked them owned.
  if (activeLoja.state(j) != kOwned) return;
  engine().prefs().setInt(prefs::kPersonagem, j);
  engine().prefs().flush();
  engine().scenes().load("Jogo");
}

void Store_Manager2::LoadLD() {
  if (loadRecord(engine(), activeLoja)) eng::debugLog("skin shop record loaded");
}

void Store_Manager2::SaveLD() {
  if (saveRecord(engine(), activeLoja))
    eng::debugLog("skin shop record saved");
  else
    eng::debugLog("skin shop record could not be saved; the file on disk keeps its last states");
}

}  // namespace game
