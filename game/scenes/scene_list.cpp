#include "game/scenes/scene_list.h"

#include "game/menus/aplicar_ajustes.h"
#include "game/scenes/abertura_scene.h"
#include "game/scenes/back_key.h"
#include "game/scenes/cenario_scene.h"
#include "game/scenes/feel.h"
#include "game/scenes/jogo_scene.h"
#include "game/scenes/loja_rubis_scene.h"
#include "game/scenes/loja_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/missoes_scene.h"
#include "game/services/ad_units.h"
#include "game/services/leaderboard_screen.h"
#include "platform/input/input.h"

namespace game {
namespace {

// Every screen puts the comfort settings into effect (large text, steering keys).
void add(eng::Engine& engine, const char* name, eng::SceneManager::Build build) {
  engine.scenes().add(name, scenes::buildIndexOf(name), [build = std::move(build)](eng::Engine& e) {
    e.createObject("Ajustes").addComponent<AplicarAjustes>();
    build(e);
  });
}

}  // namespace

// One line a scene; a screen that is not built yet is simply not registered, and the
// buttons that would lead to it are not shown.
void registerScenes(eng::Engine& engine, const GameSettings& settings) {
  engine.input().setKeyboardTiltRange(feel::kKeyboardTilt);
  installLeaderboardScreen(engine);
  adsSpeakTheGameLanguage(engine);
  add(engine, scenes::kAbertura, buildAbertura);
  add(engine, scenes::kMenu, [settings](eng::Engine& e) { buildMenu(e, settings); });
  add(engine, scenes::kLoja, withBackKey(buildLoja));
  add(engine, scenes::kLojaRubis, withBackKey(buildLojaRubis));
  add(engine, scenes::kCenario, withBackKey(buildCenario));
  add(engine, scenes::kMissoes, withBackKey(buildMissoes));
  add(engine, scenes::kJogo, buildJogo);
}

std::string firstScene() { return scenes::kAbertura; }

}  // namespace game
