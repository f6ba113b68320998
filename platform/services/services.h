#pragma once
#include <memory>

#include "platform/services/leaderboard.h"

namespace eng {

// The service clients the game talks to; the local ones unless a platform supplies others.
class Services {
 public:
  Services() : leaderboard_(std::make_unique<LocalLeaderboard>()) {}
  Leaderboard& leaderboard() { return *leaderboard_; }
  void setLeaderboard(std::unique_ptr<Leaderboard> l) { leaderboard_ = std::move(l); }

 private:
  std::unique_ptr<Leaderboard> leaderboard_;
};

}  // namespace eng
