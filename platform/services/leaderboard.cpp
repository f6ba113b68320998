#include "platform/services/leaderboard.h"

namespace eng {

void LocalLeaderboard::signIn(std::function<void(bool ok)> done) {
  signedIn_ = true;
  if (done) done(true);
}

void LocalLeaderboard::reportScore(std::int64_t score, const std::string& boardId, std::function<void(bool ok)> done) {
  reports_.push_back({boardId, score});
  if (done) done(true);
}

}  // namespace eng
