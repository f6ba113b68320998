#pragma once
#include <cstdint>
#include <string>

#include "platform/core/engine.h"

namespace game {

inline constexpr const char* kLeaderboardScreen = "PlacarLocal";
inline constexpr const char* kLeaderboardClose = "FecharPlacar";

// Hands the local leaderboard service the game's look for its screen: the ten best
// heights with their dates over whatever scene is showing, the player's best marked, a
// close button, and the back key closing it. Another service draws its own.
void installLeaderboardScreen(eng::Engine& engine);

// A day on this device's board as its rows show it: "25/12/2026", "25 Dec 2026".
std::string boardDate(std::int64_t when, bool portugues);

}  // namespace game
