#pragma once
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/local_ad_state.h"

// The local advertising service's own screens, drawn over everything the game shows and
// taking every tap while they are up (the banner only its strip).
namespace eng::adscreens {

// Interface roots of this layer draw above the game's and take taps first.
inline constexpr int kOverlayLayer = 1000;
// The full-screen advertisements go above even the banner, whatever loads under them.
inline constexpr int kFullScreenLayer = kOverlayLayer + 1;

inline constexpr const char* kBanner = "AdBanner";
inline constexpr const char* kInterstitial = "AdInterstitial";
inline constexpr const char* kVideo = "AdVideo";
inline constexpr const char* kClose = "AdClose";          // the close button of either full-screen ad
inline constexpr const char* kCountdown = "AdCountdown";  // what is left of the wait or of the clip
inline constexpr const char* kRewardCard = "AdRewardCard";

// Canvas pixels per point of the service's sizes: the standard banner is 320 x 50 points.
inline constexpr float kPixelsPerPoint = 3;

struct Words {
  const char* ad;
  const char* tagline;
  const char* open;
  const char* rewardIn;  // followed by the seconds left and " s"
  const char* rewardEarned;
  const char* backToGame;
  const char* sample;  // what "Open" answers: this stand-in advertises nothing real
};
const Words& words(bool portuguese);

GameObject& banner(Engine& e, LocalAds& service, std::shared_ptr<LocalAds::State> ad, bool portuguese);
GameObject& interstitial(Engine& e, LocalAds& service, std::shared_ptr<LocalAds::State> ad, bool portuguese);
GameObject& video(Engine& e, LocalAds& service, std::shared_ptr<LocalAds::State> ad, bool portuguese);

}  // namespace eng::adscreens
