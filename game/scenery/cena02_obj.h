#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace game {

// The forest's decor: hanging vines, branches across the climb, trees at either side
// and, past 300 m, the branch with the fireflies.
class Cena02_Obj : public eng::Component {
 public:
  static constexpr int kCap = 7;

  float Current_Y = 0;  // configured; nothing reads it

 private:
  eng::Ref<eng::GameObject> Player;

 public:
  eng::Template Cipo01, Galho01, ArvoreE, ArvoreD, GalhoEster;

 private:
  bool criar = false;

 public:
  void start() override;
  void update() override;

  void Generate_Cenario01(int Num);
  void Generate_Cenario02(int Num);
  // One pick, whatever Num is.
  void Generate_Cenario03(int Num);
};

}  // namespace game
