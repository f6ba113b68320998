#pragma once
#include "platform/core/engine.h"

namespace game {

inline constexpr const char* kLeaderboardScreen = "PlacarLocal";
inline constexpr const char* kLeaderboardClose = "FecharPlacar";

// Hands the local leaderboard service the game's look for its screen: the ten best
// heights with their dates over whatever scene is showing, the player's best marked, a
// close button, and the back key closing it. Another service draws its own.
void installLeaderboardScreen(eng::Engine& engine);

}  // namespace game
