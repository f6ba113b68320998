/*
 * Runs leaderboard set-up as one straight sequence: check the board id, configure, initialise,
 * activate, then ask for sign-in. An exception at one step skips the later ones.
 */
#include "game/services/ranking_login.h"

#include <stdexcept>
#include <string>

#include "game/services/leaderboard_ids.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"

namespace game {

void RankingLogin::start() {
  try {
    const std::string board = QuillanServices::leaderboard_ranking();
    // Checked before the service is touched, so a malformed id leaves it unconfigured.
    if (!isLeaderboardId(board))
      throw std::runtime_error("the leaderboard id \"" + board + "\" is not 18 letters and digits");
    eng::Leaderboard& service = engine().services().leaderboard();
    const eng::Leaderboard::Configuration configuration = service.buildConfiguration();
    service.initialise(configuration);
    service.setDebugLogging(true);
    service.activate();
    service.signIn([](bool) {});
  } catch (const std::exception& e) {
    eng::debugLog(std::string("leaderboard set-up stopped: ") + e.what());
  }
}

}  // namespace game
