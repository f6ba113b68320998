#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// On every platform (and pickup): once it drops below the view, asks the generator
// for one more platform and one enemy placement, unless the platform cap forbids it.
class Plataforma : public eng::Component {
 public:
  bool criar = true;  // requests allowed (the cap, copied every frame)

  void start() override;
  void update() override;

 private:
  bool Create_NewPlatform = false;
  eng::Ref<eng::GameObject> Game_Controller;
  eng::Ref<eng::GameObject> Plat;
  float Destroy_Distance = 0;
};

}  // namespace game
