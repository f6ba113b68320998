/*
 * Spawns decor at random above the character. start stores the character and the view's corner and
 * places the plane; update then checks the cap and rolls for each group. Winning that roll only
 * calls a generator, which rolls again for the object itself and often places nothing.
 */
#include "game/scenery/cena01_obj.h"

#include "game/scenery/decor_spawn.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace game {

void Cena01_Obj::start() {
  Player = decor::findPlayer(engine());
  Offset = 1.2f;
  if (eng::Camera* cam = engine().renderer().mainCamera()) Top_Left = cam->screenToWorld({0, 0, 0});
  criar = true;
  // The plane is placed without consulting the cap.
  GerarAviao();
}

void Cena01_Obj::update() {
  // One count for both draws, so a frame can add two and overshoot the cap by one.
  criar = decor::count(engine()) < kCap;
  eng::Random& random = engine().random();
  if (random.range(1, 20) == 2 && criar) Generate_Cenario01(1);
  // Drawn before the cap is tested, so this number is taken from the random source every frame.
  const int r = random.range(1, 35);
  if (!criar) return;
  if (r == 10)
    Generate_Cnario04(1);
  else if (r == 8)
    Generate_Cenario03(1);
  else if (r == 5)
    Generate_Cenario02(1);
}

void Cena01_Obj::Generate_Cenario01(int Num) {
  eng::Random& random = engine().random();
  for (int i = 0; i < Num; ++i) {
    const int v = random.range(1, 40);
    const eng::Template* t = v == 3 ? &nuvem01 : v == 4 ? &nuvem02 : v == 5 ? &nuvem03 : nullptr;
    if (!t) continue;
    // The right limit mirrors the left edge, which relies on a view centred on x = 0. With
    // Top_Left.x at -5 the range runs from -3.8 to 3.8.
    const float x = random.range(Top_Left.x + Offset, -Top_Left.x - Offset);
    decor::place(engine(), *t, x, decor::height(Player) + 10);
  }
}

void Cena01_Obj::Generate_Cenario02(int Num) {
  for (int i = 0; i < Num; ++i) {
    const int v = engine().random().range(1, 60);
    const float y = decor::height(Player) + 15;
    if (v == 4)
      decor::place(engine(), Flappy00, -3.15f, y);
    else if (v == 3)
      decor::place(engine(), Flappy01, 5.5f, y);
  }
}

void Cena01_Obj::Generate_Cenario03(int Num) {
  eng::Random& random = engine().random();
  for (int i = 0; i < Num; ++i) {
    const int v = random.range(1, 80);
    const eng::Template* t = v == 3 ? &Balao01 : v == 5 ? &Balao02 : nullptr;
    if (!t) continue;
    // Balloons stand on whole units of x, unlike the clouds.
    const int x = random.range(-2, 3);
    decor::place(engine(), *t, static_cast<float>(x), decor::height(Player) + 10);
  }
}

void Cena01_Obj::Generate_Cnario04(int Num) {
  eng::Random& random = engine().random();
  for (int i = 0; i < Num; ++i) {
    const int v = random.range(1, 80);
    const float h = decor::height(Player);
    // Roll and height must both match: a 6 at height 350 places nothing, while at 450 it places
    // Nvoadora at 465. The height is read once, so the test and the placement agree.
    if (v == 5 && h > 200) {
      decor::place(engine(), CasaBalao, -3.15f, h + 25);
    } else if (v == 6 && h > 400) {
      decor::place(engine(), Nvoadora, -3.15f, h + 15);
    } else if (v == 7 && h > 500) {
      const int x = random.range(-2, 3);
      decor::place(engine(), Cachorro, static_cast<float>(x), h + 10);
    }
  }
}

void Cena01_Obj::GerarAviao() { decor::place(engine(), Aviao, -4.15f, decor::height(Player) + 15); }

}  // namespace game
