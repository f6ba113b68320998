#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace game {

// The sweet sky's decor: six treats floating across the climb.
class Cena05_Obj : public eng::Component {
 public:
  static constexpr int kCap = 6;

 private:
  eng::Ref<eng::GameObject> Player;
  bool criar = false;

 public:
  eng::Template Obj0, Obj1, Obj2, Obj3, Obj4, Obj5;

  void start() override;
  void update() override;

  void Generate_Cenario0(int Num);
};

}  // namespace game
