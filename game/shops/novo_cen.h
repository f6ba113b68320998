#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// The extra theme of the scenario shop, owned or not by the preference "NewCen" (0 not
// owned, 2 owned) instead of the shop's record.
class NovoCen : public eng::Component {
 public:
  std::vector<int> cenarioNovo{0};  // entry 0: the extra theme's state, from "NewCen"
  std::vector<int> preco;           // entry 0: its coin price
  std::vector<eng::Ref<eng::GameObject>> B0;  // entry 0: shown while the coins are short
  std::vector<eng::Ref<eng::GameObject>> B1;  // entry 0: the buy button
  std::vector<eng::Ref<eng::GameObject>> B2;  // entry 0: the play button

  void onCreate() override;
  void update() override;

  // Button actions.
  void Comprar();
  // Plays theme `nb`; its button shows only once the extra theme is owned.
  void Jogar(int nb);

 private:
  void loadPrefs();
  void savePrefs();
  bool owned() const;
  int price() const;
};

}  // namespace game
