#pragma once
#include <string>

#include "platform/core/engine.h"

namespace game {

struct GameSettings {
  bool debug = false;  // test actions reachable
};

// Registers every scene of the game with its build index.
void registerScenes(eng::Engine& engine, const GameSettings& settings);
// The scene the game starts in.
std::string firstScene();

}  // namespace game
