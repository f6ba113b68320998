#include "game/scenes/scene_list.h"

#include "game/scenes/feel.h"
#include "game/scenes/jogo_scene.h"
#include "game/scenes/menu_scene.h"
#include "platform/input/input.h"

namespace game {

void registerScenes(eng::Engine& engine, const GameSettings& settings) {
  engine.input().setKeyboardTiltRange(feel::kKeyboardTilt);
  engine.scenes().add("Menu", 0, [settings](eng::Engine& e) { buildMenu(e, settings); });
  engine.scenes().add("Jogo", 1, buildJogo);
}

std::string firstScene() { return "Menu"; }

}  // namespace game
