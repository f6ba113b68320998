#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace eng {
class Label;
}

namespace game {

// Fills the running score and the game-over height labels.
class Score : public eng::Component {
 public:
  int topSc = 0;
  int topScoreS = 0;
  int IdiomaSelecionado = 0;  // 0 Portuguese, anything else English
  eng::Ref<eng::Label> Score0;
  eng::Ref<eng::Label> Novo;
  eng::Ref<eng::Label> topScoreGameOver_text;
  eng::Ref<eng::Label> topScoreSalvoGO_text;

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> gm;
};

}  // namespace game
