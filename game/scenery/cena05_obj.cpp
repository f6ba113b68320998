/*
 * Rolls each frame for one decor object 15 units above the character, as long as fewer than kCap
 * are counted; a second roll picks the template or nothing.
 */
#include "game/scenery/cena05_obj.h"

#include "game/scenery/decor_spawn.h"
#include "platform/core/engine.h"

namespace game {

void Cena05_Obj::start() {
  Player = decor::findPlayer(engine());
  criar = true;
}

void Cena05_Obj::update() {
  criar = decor::count(engine()) < kCap;
  if (engine().random().range(1, 20) == 2 && criar) Generate_Cenario0(1);
}

void Cena05_Obj::Generate_Cenario0(int Num) {
  for (int i = 0; i < Num; ++i) {
    const eng::Template* t = nullptr;
    switch (engine().random().range(1, 60)) {
      // Obj0 has an x of its own, so continue skips the shared placement after the switch.
      case 3: decor::place(engine(), Obj0, 5.5f, decor::height(Player) + 15); continue;
      case 4: t = &Obj1; break;
      case 8: t = &Obj2; break;
      case 10: t = &Obj3; break;
      case 14: t = &Obj4; break;
      case 18: t = &Obj5; break;
      default: break;
    }
    if (t) decor::place(engine(), *t, -3.15f, decor::height(Player) + 15);
  }
}

}  // namespace game
