#pragma once
#include <string>

namespace game {

// The leaderboard the best heights go to: the setting ALTURA_LEADERBOARD_ID, else ours.
std::string leaderboardId();

}  // namespace game
