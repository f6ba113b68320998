#pragma once
#include "platform/core/engine.h"

namespace game {

// The splash screen "Abertura": the title over the sky while the game wakes up (the
// leaderboard signs in, the menu tune starts), then the start menu.
void buildAbertura(eng::Engine& engine);

}  // namespace game
