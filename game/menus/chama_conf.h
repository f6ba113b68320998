#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Opens and closes the start menu's settings and social panels, and the leaderboard.
class ChamaConf : public eng::Component {
 public:
  eng::Ref<eng::GameObject> telaConfig;  // configured: the settings panel
  eng::Ref<eng::GameObject> teleSocial;  // configured: the social panel

  void chamarConfig();
  void desligarConfig();
  void ChamarSocial();
  void DeslSocial();
  void ShowLeaderBoard();
};

}  // namespace game
