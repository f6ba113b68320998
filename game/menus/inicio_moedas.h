#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The start menu's balances and best height, written once before the first frame:
// they do not follow changes made while the menu stays.
class InicioMoedas : public eng::Component {
 public:
  int MaxCoins = 0;
  int Rubi = 0;
  eng::Ref<eng::Label> rubiTxt;
  eng::Ref<eng::Label> scoreTxt;  // the coin balance
  int MaxScore = 0;
  eng::Ref<eng::Label> MaxScoreTxt;

  void start() override;
};

}  // namespace game
