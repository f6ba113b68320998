#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads.h"
#include "platform/services/leaderboard.h"
#include "platform/services/local_ads.h"
#include "platform/services/main_thread_queue.h"

namespace eng {

class Engine;

// The service clients the game talks to; the local ones unless a platform supplies others.
class Services {
 public:
  Services(Engine& engine, const std::string& dataDir)
      : engine_(engine),
        leaderboard_(std::make_unique<LocalLeaderboard>(dataDir)),
        ads_(std::make_unique<LocalAds>(engine, mainThread_)) {
    localAds_ = static_cast<LocalAds*>(ads_.get());
    static_cast<LocalLeaderboard*>(leaderboard_.get())->setSaver(saveThroughStorage(engine));
  }
  Leaderboard& leaderboard() { return *leaderboard_; }
  // The local client, or null when a platform supplied another.
  LocalLeaderboard* localLeaderboard() { return dynamic_cast<LocalLeaderboard*>(leaderboard_.get()); }
  void setLeaderboard(std::unique_ptr<Leaderboard> l) { leaderboard_ = std::move(l); }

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
  }

 private:
  static LocalLeaderboard::Saver saveThroughStorage(Engine& engine);
  Engine& engine_;
  MainThreadQueue mainThread_;  // first in, last out: the clients post to it until they go
  std::unique_ptr<Leaderboard> leaderboard_;
  std::function<bool(const std::string&)> browser_;
  std::unique_ptr<Ads> ads_;
  LocalAds* localAds_ = nullptr;
};

}  // namespace eng
