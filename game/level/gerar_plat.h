#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template.h"
#include "platform/core/vec.h"

namespace game {

// Builds the climb: main platforms one random step apart, with extra platforms,
// pickups and coins by their odds, and enemies by height.
class GerarPlat : public eng::Component {
 public:
  eng::Template Plataforma_Amarela;
  eng::Template Plataforma_Azul;
  eng::Template Plataforma_Verde;
  eng::Template Plataforma_AzulEscuro;
  eng::Template Plataforma_Vermelho;
  eng::Template Spring;
  eng::Template Trampoline;
  eng::Template Propeller;
  eng::Template Moedas;
  eng::Template Meleca01, Conjuntivite01, RosaPink01;
  eng::Template Meleca02, Conjuntivite02, RosaPink02;
  eng::Template Meleca03, Conjuntivite03, RosaPink03;
  float Current_Y = 0;  // configured: one step below the first platform
  // The tallest gap an exploding platform may leave behind: a plain bounce rises 4.0 m.
  static constexpr float kMostOverAGone = 3.4f;

  void start() override;
  void update() override;
  void Generate_Platform(int Num);
  void Generate_Inimigo(int Num);
  // Takes over the request of a platform removed while the cap forbade requests; it is
  // made as soon as the cap allows.
  void owe() { ++owed; }

 private:
  void placePlatform();
  void placeEnemies();
  float laneX();
  float playerY() const;
  const eng::Template& mainPlatform(int kind, float y) const;
  void spawnEnemy(const eng::Template& t, float band);

  float Offset = 1.2f;
  eng::Vec3 Top_Left{};
  eng::Ref<eng::GameObject> Platform;
  eng::Ref<eng::GameObject> jogador;
  eng::Ref<eng::GameObject> Random_Object;
  int owed = 0;  // requests of removed platforms, waiting for the cap
  bool lastRed = false;  // the last main platform placed explodes
  float lastStep = 0;    // and the step up to it
};

}  // namespace game
