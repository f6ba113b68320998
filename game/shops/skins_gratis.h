#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// The free skins and the special skin of the skin shop. Their states live in the
// preference store: one flag that every free skin shares ("NewSk") and the special
// skin's state ("NewSk1", 0 not owned, 2 owned).
class SkinsGratis : public eng::Component {
 public:
  // Entries below the number of free skins: 0 not taken, 1 taken; entry 2: the special
  // skin, 0 not owned, 2 owned. Loaded from the preference store on creation.
  std::vector<int> newSkins{0, 0, 0};
  eng::Ref<eng::GameObject> NpodeComprar;  // special skin: shown while the coins are short
  eng::Ref<eng::GameObject> Comprar;       // special skin: coin-buy button
  eng::Ref<eng::GameObject> Rubis;         // special skin: ruby-buy button
  eng::Ref<eng::GameObject> Jogar2;        // special skin: play button
  std::vector<eng::Ref<eng::GameObject>> PegarGratis;  // per free skin: take it
  std::vector<eng::Ref<eng::GameObject>> Jogar;        // per free skin: play
  int preco = 0;    // the special skin's coin price
  int preRubi = 0;  // the special skin's ruby price
  std::vector<eng::Ref<eng::GameObject>> botaoTxt;  // one per free skin; only its length counts

  void onCreate() override;
  void update() override;

  // Button actions.
  void PegarSkin0(int K);
  void ComprarSkin();
  void SkinRubi();
  void JogarCs(int i);

 private:
  static constexpr std::size_t kSpecial = 2;
  int freeSkins() const;
  int& slot(int i);
  void loadPrefs(int x);
  void savePrefs(int y);
  void loadSkin();
  void saveSkin();
};

}  // namespace game
