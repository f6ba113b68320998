/*
 * Builds a small run scene by hand and counts what the generator puts in it. The constructor
 * registers the scene and loads it at once, which fills the pointers tests use. Tests then move
 * the player with setPlayerY() and read the outcome from countByName().
 */
#include "support/run_fixture.h"

#include "game/level/limite_su.h"
#include "game/level/plataforma.h"
#include "game/run/game_controller.h"
#include "game/run/tags.h"
#include "platform/render/camera.h"

namespace testsupport {
namespace {

// The callback keeps the tag as a pointer without copying the text, so the tag has to outlive the
// template; the callers pass constants and literals.
eng::Template bare(const char* name, const char* tag, bool platform) {
  return {name, [tag, platform](eng::GameObject& o) {
            o.setTag(tag);
            if (platform) o.addComponent<game::Plataforma>();
          }};
}

}  // namespace

GeneratorScene::GeneratorScene(std::uint64_t seed, bool withPlatformComponent) : t(seed) {
  // The callback writes to this object's members and runs during the load at the end of the
  // constructor.
  e.scenes().add("Jogo", 0, [this, withPlatformComponent](eng::Engine& en) {
    camera = &en.createObject("Main Camera");
    camera->addComponent<eng::Camera>().halfHeight = 8;
    player = &en.createObject("Player");
    player->setTag(game::tags::kPlay);
    eng::GameObject& cap = en.createObject("LimiteS");
    cap.setTag(game::tags::kLimiteS);
    cap.addComponent<game::LimiteSu>();
    eng::GameObject& gc = en.createObject("Game_Controller");
    gc.addComponent<game::GameController>().activeSave.saveName = "Test";
    gen = &gc.addComponent<game::GerarPlat>();
    // Passed to the platform and item templates; the coins and enemies below get false whatever
    // the test asked for.
    const bool p = withPlatformComponent;
    using namespace game::tags;
    gen->Plataforma_Amarela = bare("Amarela", kPlat, p);
    gen->Plataforma_Azul = bare("Azul", kPlat, p);
    gen->Plataforma_Verde = bare("Verde", kPlat2, p);
    gen->Plataforma_AzulEscuro = bare("PlatAzulEscuroVariant", kPlat, p);
    gen->Plataforma_Vermelho = bare("Vermelho", kPlat, p);
    gen->Spring = bare("Spring", kTramp, p);
    gen->Trampoline = bare("Trampoline", kEscudao, p);
    gen->Propeller = bare("Propeller", kTitoIco, p);
    gen->Moedas = bare("Moedas", "Untagged", false);
    gen->Meleca01 = bare("Meleca01", kEnemy, false);
    gen->Meleca02 = bare("Meleca02", kEnemy, false);
    gen->Meleca03 = bare("Meleca03", kEnemy, false);
    gen->Conjuntivite01 = bare("Conjuntivite01", kEnemy, false);
    gen->Conjuntivite02 = bare("Conjuntivite02", kEnemy, false);
    gen->Conjuntivite03 = bare("Conjuntivite03", kEnemy, false);
    gen->RosaPink01 = bare("RosaPink01", kEnemy, false);
    gen->RosaPink02 = bare("RosaPink02", kEnemy, false);
    gen->RosaPink03 = bare("RosaPink03", kEnemy, false);
    gen->Current_Y = -6;
  });
  e.loadSceneNow("Jogo");
}

void GeneratorScene::setPlayerY(float y) { player->setPosition({0, y, 0}); }

std::map<std::string, int> GeneratorScene::countByName() const {
  std::map<std::string, int> out;
  // Only objects with these tags are looked at, so a template given a new tag needs it added here
  // to be counted.
  for (const char* tag : {"Plat", "Plat2", "Tramp", "Escudao", "TitoIco", "Enemy", "Untagged"})
    for (eng::GameObject* o : e.findAllWithTag(tag)) {
      std::string n = o->name();
      // "Azul(Clone)" counts under "Azul". Objects without the suffix, such as those the
      // constructor creates directly, are skipped, and a name with no live copies has no entry
      // rather than a zero.
      const auto cut = n.find("(Clone)");
      if (cut == std::string::npos) continue;
      ++out[n.substr(0, cut)];
    }
  return out;
}

}  // namespace testsupport
