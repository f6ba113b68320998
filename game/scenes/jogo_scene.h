#pragma once
#include "platform/core/engine.h"

namespace game {

// The run scene "Jogo".
void buildJogo(eng::Engine& engine);

}  // namespace game
