/*
 * Spawns planets and ships above the character. Each frame makes two separate rolls, one per
 * group, and the chosen generator rolls again for the object, with most numbers placing nothing.
 */
#include "game/scenery/cena03_obj.h"

#include "game/scenery/decor_spawn.h"
#include "platform/core/engine.h"

namespace game {

void Cena03_Obj::start() {
  Player = decor::findPlayer(engine());
  criar = true;
}

void Cena03_Obj::update() {
  // This single count serves both rolls, so a frame that places twice can pass the cap by one.
  criar = decor::count(engine()) < kCap;
  eng::Random& random = engine().random();
  if (random.range(1, 20) == 2 && criar) Generate_Cenario01(1);
  if (random.range(1, 20) == 5 && criar) Generate_Cenario02(1);
}

void Cena03_Obj::Generate_Cenario01(int Num) {
  eng::Random& random = engine().random();
  for (int i = 0; i < Num; ++i) {
    const eng::Template* t = nullptr;
    switch (random.range(1, 80)) {
      case 3: t = &Planetas00; break;
      case 6: t = &Planetas01; break;
      case 8: t = &Planetas02; break;
      case 11: t = &Planetas03; break;
      case 14: t = &Planetas04; break;
      case 17: t = &Planetas05; break;
      case 20: t = &Planetas06; break;
      default: break;
    }
    // Leaving here means x is drawn only for a chosen planet.
    if (!t) continue;
    const float x = random.range(-3.6f, 3.5f);
    decor::place(engine(), *t, x, decor::height(Player) + 10);
  }
}

void Cena03_Obj::Generate_Cenario02(int Num) {
  for (int i = 0; i < Num; ++i) {
    const int v = engine().random().range(1, 50);
    const float h = decor::height(Player);
    // Everything here starts near the right side. At height 100 Foguete lands at 115 and the
    // others at 106.
    if (v == 3)
      decor::place(engine(), Foguete, 3.8f, h + 15);
    else if (v == 4)
      decor::place(engine(), NaveFight, 4.1f, h + 6);
    else if (v == 10)
      decor::place(engine(), Naves, 3.9f, h + 6);
    else if (v == 13)
      decor::place(engine(), NaveMae, 3.7f, h + 6);
  }
}

}  // namespace game
