#pragma once
#include <string>
#include <string_view>

namespace game {

// The leaderboard best heights go to: the setting ALTURA_LEADERBOARD_ID, else ours.
std::string leaderboardId();

// The service's leaderboard identifier form: 18 letters and digits.
bool isLeaderboardId(std::string_view id);

// The local board the daily climb's runs go to (the world's is the server's "daily").
inline constexpr const char* kDailyLocalBoard = "DesafioDoDia";

// Every reference to the game's leaderboard goes through this one value.
struct QuillanServices {
  static std::string leaderboard_ranking() { return leaderboardId(); }
};

}  // namespace game
