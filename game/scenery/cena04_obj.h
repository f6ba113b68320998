#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace game {

// The deep sea's decor: fish swimming in from both sides, jellyfish drifting up, and the
// whale and the shark.
class Cena04_Obj : public eng::Component {
 public:
  static constexpr int kCap = 11;

 private:
  eng::Ref<eng::GameObject> Player;

 public:
  eng::Template peixe01, peixe02, peixe03, peixe04, AguaViva, baleia01, Tubarao01;

 private:
  bool criar = false;

 public:
  void start() override;
  void update() override;

  void Generate_Cenario01(int Num);
  void Generate_Cenario02(int Num);
};

}  // namespace game
