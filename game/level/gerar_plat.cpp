/*
 * Builds a column of platforms upward: placePlatform raises Current_Y by one random step, spawns
 * the main platform there and hangs pickups and coins on it. start lays the first ten; later
 * growth comes from calls to the two Generate methods, or from owed requests that update settles
 * once the cap allows. Odds and enemy types follow the player's height, not the height being
 * built. Enemies are placed relative to Current_Y, so for each request the platform is generated
 * before the enemies.
 */
#include "game/level/gerar_plat.h"

#include <algorithm>

#include "game/level/limite_su.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace game {

// Top_Left and Offset must be set before the first platforms are generated, because laneX reads
// both.
void GerarPlat::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) jogador = p->ref();
  if (eng::Camera* cam = engine().renderer().mainCamera()) Top_Left = cam->screenToWorld({0, 0, 0});
  Offset = 1.2f;
  Generate_Platform(10);
}

void GerarPlat::update() {
  if (owed == 0) return;
  eng::GameObject* cap = engine().findWithTag(tags::kLimiteS);
  auto* limite = cap ? cap->getComponent<LimiteSu>() : nullptr;
  // With no cap object or component, requests count as allowed. The cap is read once, so the loop
  // below settles the whole debt in one frame.
  if (limite && !limite->Plats) return;
  for (; owed > 0; --owed) {
    Generate_Platform(1);
    Generate_Inimigo(1);
  }
}

float GerarPlat::playerY() const {
  eng::GameObject* p = jogador.get();
  return p ? p->position().y : 0.0f;
}

// Takes the view as centred on x = 0: a left edge at -3 with an offset of 1.2 gives lanes from
// -1.8 to 1.8.
float GerarPlat::laneX() { return engine().random().range(Top_Left.x + Offset, -Top_Left.x - Offset); }

// Kinds without a case of their own give the plain platform. Below 500, so does kind 3, and kinds
// 1 and 2 unlock by height: at 150, kind 2 is already green but kind 1 is still plain.
const eng::Template& GerarPlat::mainPlatform(int kind, float y) const {
  if (y < 500) {
    if (kind == 2) return y > 100 ? Plataforma_Verde : Plataforma_Amarela;
    if (kind == 1) return y > 200 ? Plataforma_Azul : Plataforma_Amarela;
    return Plataforma_Amarela;
  }
  switch (kind) {
    case 3: return Plataforma_Vermelho;
    case 2: return Plataforma_Verde;
    case 1: return Plataforma_Azul;
    default: return Plataforma_Amarela;
  }
}

void GerarPlat::Generate_Platform(int Num) {
  for (int i = 0; i < Num; ++i) placePlatform();
}

void GerarPlat::placePlatform() {
  eng::Random& rnd = engine().random();
  const float y = playerY();
  const bool lower = y < 500;

  const float x = laneX();
  // If the step up to an exploding platform was 1.8, this one is at most 3.4 - 1.8 = 1.6; after a
  // step of 1.5 the limit is 1.9 and changes nothing.
  float step = rnd.range(1.5f, 1.8f);
  // Over an exploding platform that has gone, the gap runs from the platform below it to
  // the one above: kept well under a plain bounce's rise.
  if (lastRed) step = std::min(step, kMostOverAGone - lastStep);
  if (rnd.range(1, lower ? 8 : 6) == 1) {
    const float ex = rnd.range(-3.0f, 3.25f);
    const float ey = rnd.range(Current_Y + 1, Current_Y + step - 1);
    engine().spawn(Plataforma_AzulEscuro, {ex, ey, 0});
  }
  Current_Y += step;
  const int kind = rnd.range(1, lower ? 8 : 6);
  // Two exploding platforms in a row would leave, once both are gone, a gap no plain
  // bounce clears: the second becomes a plain one (the draws stay as they were).
  const eng::Template& made = lastRed && kind == 3 ? Plataforma_Amarela : mainPlatform(kind, y);
  // Compares addresses, which works because mainPlatform returns the member itself, not a copy. A
  // kind 3 swapped for a plain platform therefore clears the flag, and the next one may explode
  // again.
  lastRed = &made == &Plataforma_Vermelho;
  lastStep = step;
  eng::GameObject* plat = engine().spawn(made, {x, Current_Y, 0});
  Platform = plat ? plat->ref() : eng::Ref<eng::GameObject>();
  // Tests the drawn kind, so a kind 2 that came out plain at low height carries nothing either.
  if (kind == 2) return;

  // One draw picks the pickup, so a platform gets at most one.
  const int p = rnd.range(1, 60);
  eng::GameObject* pickup = nullptr;
  if (p == 15) pickup = engine().spawn(Propeller, {x, Current_Y + 0.54f, 0});
  else if (p == 7) pickup = engine().spawn(Trampoline, {x, Current_Y + 0.54f, 0});
  else if (p == 4) pickup = engine().spawn(Spring, {x + 0.1f, Current_Y + 0.54f, 0});
  if (pickup) {
    pickup->setParent(plat);
    Random_Object = pickup->ref();
  }

  // Kind 3 gets no coins even where it came out plain. Coins can join a pickup on the same
  // platform, and Random_Object then refers to the coins.
  if (kind != 3 && rnd.range(1, 4) == 2) {
    if (eng::GameObject* coins = engine().spawn(Moedas, {x, Current_Y + 0.54f, 0})) {
      coins->setParent(plat);
      Random_Object = coins->ref();
    }
  }
}

void GerarPlat::Generate_Inimigo(int Num) {
  for (int i = 0; i < Num; ++i) placeEnemies();
}

void GerarPlat::spawnEnemy(const eng::Template& t, float band) {
  eng::Random& rnd = engine().random();
  const float x = laneX();
  const float ey = rnd.range(Current_Y + 1, Current_Y + band - 1);
  engine().spawn(t, {x, ey, 0});
}

// Each draw selects at most one enemy, so one call places three at most, and none while the player
// is at 50 or lower.
void GerarPlat::placeEnemies() {
  eng::Random& rnd = engine().random();
  const float y = playerY();
  const float band = rnd.range(1.3f, 2.0f);

  const int d = rnd.range(1, 40);
  if (d == 5 && y > 170 && y < 1200) spawnEnemy(RosaPink01, band);
  if (d == 4 && y > 100 && y < 800) spawnEnemy(Conjuntivite01, band);
  if (d == 3 && y > 50 && y < 400) spawnEnemy(Meleca01, band);

  const int e = rnd.range(1, 30);
  if (e == 6 && y > 800 && y < 1400) spawnEnemy(RosaPink02, band);
  if (e == 5 && y > 500 && y < 1200) spawnEnemy(Conjuntivite02, band);
  if (e == 4 && y > 300 && y < 1000) spawnEnemy(Meleca02, band);

  const int g = rnd.range(1, 20);
  if (g == 4 && y > 1000) spawnEnemy(Meleca03, band);

  // Reuses the draw e from above: a 6 gives RosaPink02 at 1399 and RosaPink03 at 1401, never both.
  if (e == 6 && y > 1400) spawnEnemy(RosaPink03, band);
  if (e == 5 && y > 1200) spawnEnemy(Conjuntivite03, band);
}

}  // namespace game
