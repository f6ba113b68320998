/*
 * Spawns forest decor above the character in two stages: update picks a group while the count is
 * below the cap, then the generator picks an object or nothing. The count is taken once a frame,
 * so two groups can both place and pass the cap by one.
 */
#include "game/scenery/cena02_obj.h"

#include "game/scenery/decor_spawn.h"
#include "platform/core/engine.h"

namespace game {

void Cena02_Obj::start() {
  Player = decor::findPlayer(engine());
  criar = true;
}

void Cena02_Obj::update() {
  criar = decor::count(engine()) < kCap;
  eng::Random& random = engine().random();
  if (random.range(1, 10) == 2 && criar) Generate_Cenario01(1);
  const int r = random.range(1, 35);
  if (!criar) return;
  // Both groups share one number, so at most one of them runs in a frame.
  if (r == 7)
    Generate_Cenario03(1);
  else if (r == 5)
    Generate_Cenario02(1);
}

void Cena02_Obj::Generate_Cenario01(int Num) {
  for (int i = 0; i < Num; ++i)
    if (engine().random().range(1, 20) == 3) decor::place(engine(), Cipo01, 0, decor::height(Player) + 10);
}

void Cena02_Obj::Generate_Cenario02(int Num) {
  for (int i = 0; i < Num; ++i) {
    const int v = engine().random().range(1, 30);
    const float y = decor::height(Player) + 15;
    if (v == 5)
      decor::place(engine(), Galho01, 0, y);
    else if (v == 4)
      decor::place(engine(), ArvoreD, 1.7f, y);
    else if (v == 3)
      decor::place(engine(), ArvoreE, -1.8f, y);
  }
}

void Cena02_Obj::Generate_Cenario03(int) {
  const float h = decor::height(Player);
  // A height of exactly 300 is still too low; at 310 the branch lands at 325.
  if (engine().random().range(1, 80) == 5 && h > 300) decor::place(engine(), GalhoEster, 0, h + 15);
}

}  // namespace game
