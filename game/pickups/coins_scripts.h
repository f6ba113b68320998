#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// The run's coin counter, on the character's body. It only ever grows during a run; the
// wallet reads it.
class Coins_Scripts : public eng::Component {
 public:
  int moedasAtual = 0;  // coins picked up in this run
  int moedao = 0;

 private:
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> CoinObj;

 public:
  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
