#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The rubies panel: both balances and the three ruby packs. There is no store behind
// the packs: a pack button credits its rubies to the wallet at once.
class Tela_Rubis : public eng::Component {
 public:
  int MaxCoins = 0;  // the coin balance as shown, taken once
  int Rb = 0;        // the ruby balance as shown, every frame
  std::vector<int> QuantidadeRubis;  // rubies per pack 0, 1, 2
  eng::Ref<eng::Label> scoreTxt;
  eng::Ref<eng::Label> RubiTxt;

  void start() override;
  void update() override;

  // Button action of pack `n`.
  void AddRubis(int n);
};

}  // namespace game
