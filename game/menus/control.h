#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// The steering choice of a settings panel: tilt ("cont" 0), on-screen arrows (1) or
// holding a half of the screen (2).
class Control : public eng::Component {
 public:
  int contro = 0;
  eng::Ref<eng::GameObject> Celmov0;   // configured: tilt option, chosen look (shown while tilt)
  eng::Ref<eng::GameObject> Celmov1;   // configured: tilt option, other look (shown while arrows)
  eng::Ref<eng::GameObject> Setamov0;  // configured: arrows option, chosen look (shown while arrows)
  eng::Ref<eng::GameObject> Setamov1;  // configured: arrows option, other look (shown while tilt)
  eng::Ref<eng::GameObject> Toquemov0;  // configured: touch option, chosen look (shown while touch)
  eng::Ref<eng::GameObject> Toquemov1;  // configured: touch option, other look

  void onCreate() override;
  void update() override;

  void CelMov();
  void SetaMov();
  void ToqueMov();

 private:
  void LoadPrefs();
  void SavePrefs();
};

}  // namespace game
