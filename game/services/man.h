#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/ads.h"

namespace game {

// The interstitial after every fifth finished run. "Mortes" counts the runs across
// launches; each load of the run scene counts at most one.
class MAn : public eng::Component {
 private:
  eng::Ref<eng::GameObject> Player;

 public:
  bool Dead = false;  // a death seen and not yet counted
  bool Heat = false;  // this run's death has been counted
  int Mortes = 0;

 private:
  std::unique_ptr<eng::InterstitialAd> interstitial;

 public:
  void onCreate() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

  void ShowPopUp();
  void DeadAdd();
  void HandleOnAdClosed();

 private:
  void RequestInterstitial();
  void SavePrefs();
  void LoadPrefs();
};

}  // namespace game
