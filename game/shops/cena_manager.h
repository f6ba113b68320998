#pragma once
#include <vector>

#include "game/state/records.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The scenario shop: keeps the theme ownership record, sells themes for coins and starts
// a run in an owned one. Every frame it works out from the coin balance which themes can
// be bought and shows the matching buttons; an owned theme (2) never changes.
class Cena_Manager : public eng::Component {
 public:
  CenaData activeCena;  // configured initial record, replaced by the file's on creation
  std::vector<eng::Ref<eng::GameObject>> Cenario;  // per theme; the chosen one is shown on creation
  eng::Ref<eng::Label> moedas_txt;
  eng::Ref<eng::Label> Rubi_txt;
  std::vector<eng::Ref<eng::Label>> botao_txt;  // the price on each buy button; its length is the themes
  std::vector<eng::Ref<eng::GameObject>> botao0;  // shown while the coins are short
  std::vector<eng::Ref<eng::GameObject>> botao1;  // the buy button
  std::vector<eng::Ref<eng::GameObject>> botao2;  // the play button, once owned
  std::vector<int> preco;                         // coin price per theme

  void onCreate() override;
  void update() override;

  // Button actions.
  void selectChar(int numeroButton);
  void Jogar(int nb);

  void LoadC();
  void SaveC();

 private:
  int themes() const;
};

}  // namespace game
