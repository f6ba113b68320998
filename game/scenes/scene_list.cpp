#include "game/scenes/scene_list.h"

namespace game {

void registerScenes(eng::Engine& engine, const GameSettings&) {
  engine.scenes().add("Jogo", 0, [](eng::Engine&) {});
}

std::string firstScene() { return "Jogo"; }

}  // namespace game
