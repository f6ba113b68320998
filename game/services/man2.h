#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/ads.h"

namespace game {

// The offer of a rewarded video after every third finished run: watching it through pays
// 100 coins. "Mortes1" counts the runs across launches.
class MAn2 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> TelaReward;    // configured: the offer panel
  eng::Ref<eng::GameObject> TelaParabens;  // configured: the congratulation panel

 private:
  std::unique_ptr<eng::RewardedAd> rewardedAd;
  eng::Ref<eng::GameObject> Player;

 public:
  bool Dead = false;
  bool Heat = false;
  int Mortes = 0;

  static constexpr int kReward = 100;

  void onCreate() override;
  void start() override;
  void update() override;

  // The offer panel's watch button.
  void ShowVideoAd();
  // What the watch button can do now: the video is loaded and can be shown; or it failed
  // to load or to show, and there is no retry in this run.
  bool VideoPronto() const;
  bool VideoFalhou() const { return videoFalhou_; }
  // The offer panel's close button.
  void FecharTela();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const eng::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const eng::AdError& error);
  void HandleUserEarnedReward(const eng::AdReward& reward);
  void HandleRewardedAdClosed();

 private:
  void SavePrefs();
  void LoadPrefs();
  bool videoFalhou_ = false;
};

}  // namespace game
