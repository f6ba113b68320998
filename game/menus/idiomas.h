#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// The language switch: two flags, each in a selected and an unselected look.
class Idiomas : public eng::Component {
 public:
  int idioma = 0;
  eng::Ref<eng::GameObject> PtbrOn;   // configured: Portuguese selected, shown while idioma is 0
  eng::Ref<eng::GameObject> PtbrOff;  // configured: Portuguese unselected, shown while idioma is 1
  eng::Ref<eng::GameObject> Usaon;    // configured: English selected, shown while idioma is 1
  eng::Ref<eng::GameObject> UsaOff;   // configured: English unselected, shown while idioma is 0

  void onCreate() override;
  void update() override;

  void SetPtBr();
  void SetIng();

 private:
  void loadPrefs();
  void savePrefs();
};

}  // namespace game
