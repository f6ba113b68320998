#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class GerarPlat;

// On every platform (and pickup): once it drops below the view, asks the generator
// for one more platform and one enemy placement, unless the platform cap forbids it.
//
// Every platform that may ask asks exactly once, whatever happens to it: one removed
// before it asked (set off while in view, or cleared within one long frame) asks as it
// goes, so the climb never loses a link of its chain of requests.
class Plataforma : public eng::Component {
 public:
  bool criar = true;  // requests allowed (the cap, copied every frame)

  void start() override;
  void update() override;
  void onActiveInHierarchyChanged(bool active) override;

 private:
  void readCap();
  bool mayRequest() const;
  GerarPlat* generator();

  bool Create_NewPlatform = false;
  eng::Ref<eng::GameObject> Game_Controller;
  eng::Ref<eng::GameObject> Plat;
  float Destroy_Distance = 0;
};

}  // namespace game
