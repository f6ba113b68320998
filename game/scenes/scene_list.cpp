#include "game/scenes/scene_list.h"

#include "game/scenes/feel.h"
#include "game/scenes/jogo_scene.h"
#include "platform/input/input.h"

namespace game {

void registerScenes(eng::Engine& engine, const GameSettings&) {
  engine.input().setKeyboardTiltRange(feel::kKeyboardTilt);
  engine.scenes().add("Jogo", 0, buildJogo);
}

std::string firstScene() { return "Jogo"; }

}  // namespace game
