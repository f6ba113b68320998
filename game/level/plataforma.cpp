#include "game/level/plataforma.h"

#include <array>
#include <string_view>

#include "game/level/gerar_plat.h"
#include "game/level/limite_su.h"
#include "game/run/game_controller.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// Copies that never ask for a successor: the extra platform and the pickups.
bool neverRequests(const std::string& name) {
  static constexpr std::array<std::string_view, 4> names{
      "PlatAzulEscuroVariant(Clone)", "Spring(Clone)", "Trampoline(Clone)", "Propeller(Clone)"};
  for (auto n : names)
    if (name == n) return true;
  return false;
}

}  // namespace

void Plataforma::start() {
  if (eng::GameObject* gc = engine().find("Game_Controller")) Game_Controller = gc->ref();
  criar = true;
  if (eng::GameObject* gc = Game_Controller.get())
    if (auto* controller = gc->getComponent<GameController>()) Destroy_Distance = controller->Get_DestroyDistance();
}

void Plataforma::readCap() {
  eng::GameObject* cap = engine().findWithTag(tags::kLimiteS);
  Plat = cap ? cap->ref() : eng::Ref<eng::GameObject>();
  if (cap)
    if (auto* limite = cap->getComponent<LimiteSu>()) criar = limite->Plats;
}

bool Plataforma::mayRequest() const { return !neverRequests(gameObject().name()) && !Create_NewPlatform; }

GerarPlat* Plataforma::generator() {
  eng::GameObject* gc = Game_Controller.get();
  if (!gc && (gc = engine().find("Game_Controller"))) Game_Controller = gc->ref();
  return gc ? gc->getComponent<GerarPlat>() : nullptr;
}

void Plataforma::update() {
  readCap();
  const eng::Camera* cam = engine().renderer().mainCamera();
  if (!cam) return;
  const float below = gameObject().position().y - cam->gameObject().position().y;
  if (!(below < Destroy_Distance) || !mayRequest() || !criar) return;

  GerarPlat* gen = generator();
  if (!gen) return;
  gen->Generate_Platform(1);
  gen->Generate_Inimigo(1);
  Create_NewPlatform = true;
}

void Plataforma::onActiveInHierarchyChanged(bool active) {
  // Only a removal during the run counts: hiding is not one, and a scene that goes takes
  // its platforms without calling here.
  if (active || !created() || !gameObject().destroyed() || !mayRequest()) return;
  GerarPlat* gen = generator();
  if (!gen) return;
  readCap();
  Create_NewPlatform = true;
  // The cap still holds: while it forbids requests the generator keeps this one, as the
  // platform itself would have waited.
  if (!criar) {
    gen->owe();
    return;
  }
  gen->Generate_Platform(1);
  gen->Generate_Inimigo(1);
}

}  // namespace game
