#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/local_ads.h"

namespace eng {

// One advertisement of the local service, from creation to its last event. Only the main
// thread reads or changes it; the worker thread holds it weakly and never touches it.
struct LocalAds::State {
  enum class Kind { Banner, Interstitial, Rewarded };
  enum class Status { Idle, Loading, Loaded, FailedToLoad, Showing, Done };

  Kind kind = Kind::Banner;
  std::string unitId;
  Status status = Status::Idle;
  bool released = false;  // the game let go of its handle: no handler is called any more
  bool rewarded = false;  // the reward of this showing has been reported
  Ref<GameObject> screen;

  std::vector<RewardedAd::Handler> loaded, opening, closed;
  std::vector<RewardedAd::ErrorHandler> failedToLoad, failedToShow;
  std::vector<RewardedAd::RewardHandler> earned;
};

}  // namespace eng
