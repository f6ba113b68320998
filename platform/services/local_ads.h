#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ads.h"
#include "platform/services/main_thread_queue.h"

namespace eng {

class Engine;

// How the local service behaves. ALTURA_ADS_FAIL sets `failure` ("load", "show", "never"),
// ALTURA_ADS_LOAD_DELAY `loadDelay` (seconds).
struct LocalAdsSettings {
  enum class Failure { None, Load, Show, NeverLoads };
  Failure failure = Failure::None;
  // Loads finish on a worker thread after `loadDelay` real seconds. Off, they finish
  // after `loadDelay` seconds of frames, so headless runs and tests come out the same
  // every time.
  bool workerThread = false;
  float loadDelay = 1.0f;
  float closeDelay = 3.0f;   // until the interstitial offers its close button
  float videoLength = 5.0f;  // the rewarded clip, played through
  // What the service reports with a reward; the game decides what a reward is worth.
  double rewardAmount = 5;
  std::string rewardType = "coins";

  // The defaults, with the failure read from the environment.
  static LocalAdsSettings fromEnvironment();
};

// Whether an ad-unit identifier has the form "<prefix>pub-<publisher digits>/<unit digits>".
bool isAdUnitId(const std::string& unitId);

// The advertising service that needs no network: it draws its own banner, interstitial
// and rewarded video over the game, the way a real service's screens cover the app.
class LocalAds : public Ads {
 public:
  struct State;  // one advertisement's life, shared with its screens and pending loads

  LocalAds(Engine& engine, MainThreadQueue& mainThread, LocalAdsSettings settings = LocalAdsSettings::fromEnvironment());
  ~LocalAds() override;

  void initialize(std::function<void()> done) override;
  std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

  LocalAdsSettings& settings() { return settings_; }
  // The language the service's own screens speak, asked each time one opens (a phone's
  // language); Portuguese unless told otherwise.
  void setPortuguese(std::function<bool()> portuguese) { portuguese_ = std::move(portuguese); }
  bool portuguese() const { return !portuguese_ || portuguese_(); }

  // The engine calls this at the start of every frame, on the main thread, with the
  // frame's real length: loads due on the frame clock finish here.
  void advance(float realDt);
  // How many of the service's screens are up now (banners included).
  int screensShown() const;

  // For the service's own screens: the player closed the screen; the clip played through.
  void closeScreen(const std::shared_ptr<State>& ad);
  void playedThrough(const std::shared_ptr<State>& ad);

 private:
  friend struct State;
  friend class LocalBannerView;
  friend class LocalInterstitialAd;
  friend class LocalRewardedAd;

  void startLoad(const std::shared_ptr<State>& ad);
  void finishLoad(const std::shared_ptr<State>& ad);
  void show(const std::shared_ptr<State>& ad);
  void openScreen(const std::shared_ptr<State>& ad);
  // Whether an interstitial or a video is on screen; while one is, it owns the input.
  bool fullScreenUp() const;
  void ownInput();
  // A back press while a full-screen ad is up is the ad's.
  void backKey();
  void workerLoop();

  Engine& engine_;
  MainThreadQueue& mainThread_;
  LocalAdsSettings settings_;
  std::function<bool()> portuguese_;
  bool initialized_ = false;
  std::vector<std::weak_ptr<State>> shown_;  // whose screens are up

  // Loads that finish on the frame clock.
  struct FrameLoad {
    std::weak_ptr<State> ad;
    float due;
  };
  float clock_ = 0;
  std::vector<FrameLoad> frameLoads_;

  // Loads that finish on the worker thread: it only waits and hands the result over.
  struct ThreadLoad {
    std::weak_ptr<State> ad;
    std::chrono::steady_clock::time_point due;
  };
  std::mutex workerMutex_;
  std::condition_variable workerWake_;
  std::vector<ThreadLoad> threadLoads_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace eng
