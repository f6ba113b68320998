#pragma once
#include <vector>

#include "game/state/records.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The missions screen: each mission pays its coin reward once the saved best height has
// reached its objective. States 0 (objective ahead) and 1 (reward waiting) are worked out
// once per visit; 2 (collected) is final and the only state that matters on disk.
class Miision_Manager : public eng::Component {
 public:
  MissiData activeMissi;  // configured initial record, replaced by the file's on creation
  int TopS = 0;           // the best height, read once before the first frame
  std::vector<int> Objetivo;                   // configured: height per mission, in metres
  eng::Ref<eng::Label> moedas_txt;             // configured: the coin balance
  eng::Ref<eng::Label> Rubi_txt;               // configured: the ruby balance
  std::vector<eng::Ref<eng::Label>> botao_txt; // configured: reward labels; one per mission
  std::vector<eng::Ref<eng::GameObject>> botao1;  // configured: the not-yet look
  std::vector<eng::Ref<eng::GameObject>> botao2;  // configured: the collect button
  std::vector<eng::Ref<eng::GameObject>> botao3;  // configured: the done mark
  std::vector<int> Valor;                      // configured: coin reward per mission

  void onCreate() override;
  void start() override;
  void update() override;

  // The collect button of mission `numeroButton`.
  void selectChar(int numeroButton);
  // Shows the buttons of mission `nb` for its state.
  void CorButton(int nb);

  void LoadMi();
  void SaveMi();

 private:
  int missions() const;
  // A mission every configured array has an entry for.
  bool configured(int i) const;
};

}  // namespace game
