/*
 * Gives the leaderboard id, where an empty environment setting counts as unset, and checks an id's
 * length and its ASCII letters and digits.
 */
#include "game/services/leaderboard_ids.h"

#include <algorithm>
#include <cstdlib>

namespace game {

std::string leaderboardId() {
  const char* v = std::getenv("ALTURA_LEADERBOARD_ID");
  return v && *v ? v : "CgkIu7XK9ZsPEAIQAQ";
}

bool isLeaderboardId(std::string_view id) {
  return id.size() == 18 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

}  // namespace game
