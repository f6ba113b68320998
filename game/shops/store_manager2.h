#pragma once
#include <array>
#include <vector>

#include "game/state/records.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The skin shop: keeps the skin ownership record, sells skins for coins or rubies and
// starts a run with an owned one. Every frame it works out from the coin balance which
// entries can be bought and shows the matching buttons; an owned entry (2) never changes.
class Store_Manager2 : public eng::Component {
 public:
  LojaDataD activeLoja;  // configured initial record, replaced by the file's on creation
  std::vector<eng::Ref<eng::Label>> botao_txt;    // its length is the number of entries
  std::vector<int> preço;                         // coin price per entry
  std::vector<int> preçoRubi;                     // ruby price per entry
  std::vector<eng::Ref<eng::Label>> RubiPre_txt;  // the ruby price on each ruby-buy button
  std::vector<eng::Ref<eng::GameObject>> BA;      // shown while the coins are short
  std::vector<eng::Ref<eng::GameObject>> BB;      // the coin-buy button
  std::vector<eng::Ref<eng::GameObject>> JO;      // the play button, once owned
  std::vector<eng::Ref<eng::GameObject>> RubiBtt; // the ruby-buy button, while not owned
  std::array<eng::Ref<eng::GameObject>, 3> JogarComp;  // play buttons of bonus skins 18, 19, 20
  std::vector<eng::Ref<eng::GameObject>> Image;   // the skin's picture, grey until owned
  eng::Ref<eng::Label> moedas_txt;
  eng::Ref<eng::Label> Rubi_txt;
  eng::Ref<eng::GameObject> showRubis;  // the rubies panel

  void onCreate() override;
  void start() override;
  void update() override;

  // Button actions.
  void selectChar(int numeroButton);
  void selectCharRubi(int nb);
  void JogarPer(int j);

  void LoadLD();
  void SaveLD();

 private:
  int entries() const;
};

}  // namespace game
