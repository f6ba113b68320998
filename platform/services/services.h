#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads.h"
#include "platform/services/leaderboard.h"
#include "platform/services/local_ads.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/online_leaderboard.h"

namespace eng {

class Engine;

// The service clients the game talks to; the local ones unless a platform supplies others.
class Services {
 public:
  // The leaderboard is the game server's when an address is configured (see
  // server_address.h), the local one otherwise.
  Services(Engine& engine, const std::string& dataDir, bool writable = true);
  Leaderboard& leaderboard() { return *leaderboard_; }
  // The local client (the online one's own when that is in use), or null when a platform
  // supplied another.
  LocalLeaderboard* localLeaderboard();
  // The game server's client while it is the one in use.
  OnlineLeaderboard* onlineLeaderboard() { return dynamic_cast<OnlineLeaderboard*>(leaderboard_.get()); }
  // The screen the game handed the local board moves over to the new client's.
  void setLeaderboard(std::unique_ptr<Leaderboard> l);
  // Switches to the server at `url` (kept for later launches), or back to the local board
  // when empty. The new client is set up and signed in at once. False, and nothing
  // changed, when the address is not one the game may use; `why` says so.
  bool useServer(const std::string& url, std::string* why = nullptr);

  // Hands a web address to the browser, through the URL opener's checks: the engine's
  // backends' browser unless something else was put where it would be (runs without a
  // window, tests). Without either, nothing opens.
  bool openUrl(const std::string& url);
  void setBrowser(std::function<bool(const std::string&)> browser) { browser_ = std::move(browser); }

  Ads& ads() { return *ads_; }
  void setAds(std::unique_ptr<Ads> a) {
    ads_ = std::move(a);
    localAds_ = nullptr;
  }
  // The local advertising service, while it is the one in use.
  LocalAds* localAds() { return localAds_; }

  // Where service clients hand their events to the main thread.
  MainThreadQueue& mainThread() { return mainThread_; }

  // The engine calls this at the start of every frame: services' results due by now are
  // applied and their handlers run, before any of the frame's own calls.
  void beginFrame(float realDt) {
    if (localAds_) localAds_->advance(realDt);
    mainThread_.runPending();
    if (OnlineLeaderboard* online = onlineLeaderboard()) online->advance(realDt);
  }

 private:
  static LocalLeaderboard::Saver saveThroughStorage(Engine& engine);
  void saveLocalBoardThroughStorage();
  Engine& engine_;
  MainThreadQueue mainThread_;  // first in, last out: the clients post to it until they go
  std::string dataDir_;
  bool writable_ = true;
  std::unique_ptr<Leaderboard> leaderboard_;
  std::function<bool(const std::string&)> browser_;
  std::unique_ptr<Ads> ads_;
  LocalAds* localAds_ = nullptr;
};

}  // namespace eng
