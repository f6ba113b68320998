#include "game/services/leaderboard_ids.h"

#include <cstdlib>

namespace game {

std::string leaderboardId() {
  const char* v = std::getenv("ALTURA_LEADERBOARD_ID");
  return v && *v ? v : "altura.best_height";
}

}  // namespace game
