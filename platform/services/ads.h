#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {

// An advertising service client. Every event handler runs on the main thread, between
// frames: a client whose service reports on another thread hands the event over first.

// The request every load takes: the service's default, with no options.
struct AdRequest {};

enum class AdSize { Standard };  // the service's standard banner, 320 x 50 points
enum class AdPosition { Bottom };

struct AdError {
  std::string message;
};
struct AdReward {
  double amount = 0;
  std::string type;
};

// Releasing a banner handle takes its banner off the screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  // Shows the banner at its place once it has loaded; nothing more is asked of the game.
  virtual void loadAd(const AdRequest& request) = 0;
};

// A full-screen advertisement. Released while it is on screen, it stays until the player
// closes it, but its handlers are no longer called.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  // Called after the player has closed the advertisement.
  virtual void subscribeClosed(std::function<void()> handler) = 0;
  // Loads in the background.
  virtual void loadAd(const AdRequest& request) = 0;
  // True when it can be shown now.
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

// A video the player watches for a reward.
class RewardedAd {
 public:
  using Handler = std::function<void()>;
  using ErrorHandler = std::function<void(const AdError&)>;
  using RewardHandler = std::function<void(const AdReward&)>;

  virtual ~RewardedAd() = default;
  virtual void subscribeLoaded(Handler h) = 0;
  virtual void subscribeFailedToLoad(ErrorHandler h) = 0;
  virtual void subscribeOpening(Handler h) = 0;
  virtual void subscribeFailedToShow(ErrorHandler h) = 0;
  // Once for each reward the player earns, before the closed event.
  virtual void subscribeUserEarnedReward(RewardHandler h) = 0;
  virtual void subscribeClosed(Handler h) = 0;
  // Loads in the background; the outcome comes as the loaded or failed-to-load event.
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class Ads {
 public:
  virtual ~Ads() = default;
  // Safe to call more than once; `done` runs once the service is ready.
  virtual void initialize(std::function<void()> done) = 0;
  virtual AdRequest buildRequest() { return AdRequest{}; }
  virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
};

}  // namespace eng
