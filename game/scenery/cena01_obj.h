#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "platform/core/vec.h"

namespace game {

// The blue sky's decor: clouds, birds, balloons and, higher up, the balloon house, the
// flying cloud and the sky dog, spawned a little above the character; one plane a run.
class Cena01_Obj : public eng::Component {
 public:
  static constexpr int kCap = 8;  // spawning stops at this many decor objects

 private:
  eng::Vec3 Top_Left{};  // the view's lower-left corner at start; only x is used
  float Offset = 1.2f;

 public:
  float Current_Y = 0;  // configured; nothing reads it

 private:
  eng::Ref<eng::GameObject> Player;

 public:
  eng::Template nuvem01, nuvem02, nuvem03;  // Generate_Cenario01
  eng::Template Flappy00, Flappy01;         // Generate_Cenario02
  eng::Template Balao01, Balao02;           // Generate_Cenario03
  eng::Template CasaBalao, Nvoadora, Cachorro;  // Generate_Cnario04
  eng::Template Aviao;                      // once a run, by GerarAviao

 private:
  bool criar = false;

 public:
  void start() override;
  void update() override;

  void Generate_Cenario01(int Num);
  void Generate_Cenario02(int Num);
  void Generate_Cenario03(int Num);
  void Generate_Cnario04(int Num);
  void GerarAviao();
};

}  // namespace game
