/*
 * Drops sea decor above the character at random while fewer than kCap decor objects are counted.
 * Each frame update tests the cap and rolls for both generators; a generator then rolls again to
 * pick a template or place nothing.
 */
#include "game/scenery/cena04_obj.h"

#include "game/scenery/decor_spawn.h"
#include "platform/core/engine.h"

namespace game {

void Cena04_Obj::start() {
  Player = decor::findPlayer(engine());
  criar = true;
}

void Cena04_Obj::update() {
  criar = decor::count(engine()) < kCap;
  eng::Random& random = engine().random();
  // The roll stands before criar, so a draw is taken even at the cap. criar is not refreshed
  // between the two calls: with 10 counted, both can place and leave 12.
  if (random.range(1, 10) == 2 && criar) Generate_Cenario01(1);
  if (random.range(1, 20) == 5 && criar) Generate_Cenario02(1);
}

void Cena04_Obj::Generate_Cenario01(int Num) {
  eng::Random& random = engine().random();
  for (int i = 0; i < Num; ++i) {
    const int v = random.range(1, 20);
    const float h = decor::height(Player);
    if (v == 3)
      decor::place(engine(), peixe01, 3.8f, h + 8);
    else if (v == 5)
      decor::place(engine(), peixe02, 3.8f, h + 8);
    else if (v == 7)
      decor::place(engine(), peixe03, -3.8f, h + 8);
    else if (v == 9)
      decor::place(engine(), peixe04, -4.3f, h + 8);
    else if (v == 11)
      decor::place(engine(), AguaViva, static_cast<float>(random.range(-3, 3)), h + 15);
  }
}

void Cena04_Obj::Generate_Cenario02(int Num) {
  for (int i = 0; i < Num; ++i) {
    const int v = engine().random().range(1, 50);
    const float y = decor::height(Player) + 15;
    if (v == 3)
      decor::place(engine(), baleia01, -3.8f, y);
    else if (v == 5)
      decor::place(engine(), Tubarao01, -3.8f, y);
  }
}

}  // namespace game
