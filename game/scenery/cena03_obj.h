#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace game {

// Space's decor: seven turning planets anywhere across the view, and the rocket and the
// ships coming in from the right.
class Cena03_Obj : public eng::Component {
 public:
  static constexpr int kCap = 11;

 private:
  eng::Ref<eng::GameObject> Player;

 public:
  eng::Template Planetas00, Planetas01, Planetas02, Planetas03, Planetas04, Planetas05, Planetas06;
  eng::Template Foguete, NaveFight, Naves, NaveMae;

 private:
  bool criar = false;

 public:
  void start() override;
  void update() override;

  void Generate_Cenario01(int Num);
  void Generate_Cenario02(int Num);
};

}  // namespace game
