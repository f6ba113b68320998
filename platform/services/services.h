#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/leaderboard.h"

namespace eng {

// The service clients the game talks to; the local ones unless a platform supplies others.
class Services {
 public:
  explicit Services(const std::string& dataDir = {}) : leaderboard_(std::make_unique<LocalLeaderboard>(dataDir)) {}
  Leaderboard& leaderboard() { return *leaderboard_; }
  // The local client, or null when a platform supplied another.
  LocalLeaderboard* localLeaderboard() { return dynamic_cast<LocalLeaderboard*>(leaderboard_.get()); }
  void setLeaderboard(std::unique_ptr<Leaderboard> l) { leaderboard_ = std::move(l); }

  // Hands a web address to the browser, through the URL opener's checks. Runs without a
  // window (and tests) put something else where the browser would be.
  bool openUrl(const std::string& url);
  void setBrowser(std::function<bool(const std::string&)> browser) { browser_ = std::move(browser); }

 private:
  std::unique_ptr<Leaderboard> leaderboard_;
  std::function<bool(const std::string&)> browser_;
};

}  // namespace eng
