/*
 * Counts finished runs in the preferences and, on the third, opens a panel that offers a rewarded
 * video paid into the wallet. start() finds the player, requests the ad and subscribes the
 * handlers; update() turns the player's GameOver into one count per run. ShowVideoAd() settles the
 * run and shows the ad, after which the service's events pay the reward, record a failure or hide
 * the offer. Dead and Heat work as a latch between frames, and Mortes is written back at each
 * change.
 */
#include "game/services/man2.h"

#include <sstream>

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/services/ad_units.h"
#include "game/services/settle_run.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

void show(const eng::Ref<eng::GameObject>& o, bool shown) {
  if (eng::GameObject* g = o.get()) g->setActive(shown);
}

}  // namespace

void MAn2::onCreate() { LoadPrefs(); }

void MAn2::start() {
  Heat = false;
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
  eng::Ads& ads = engine().services().ads();
  ads.initialize([] {});
  rewardedAd = ads.createRewarded(rewardedUnitId());
  rewardedAd->loadAd(ads.buildRequest());
  // The handlers hold the component weakly: the service may outlive the run.
  const eng::Ref<MAn2> self = gameObject().refTo(this);
  rewardedAd->subscribeLoaded([self] {
    if (MAn2* m = self.get()) m->HandleRewardedAdLoaded();
  });
  rewardedAd->subscribeFailedToLoad([self](const eng::AdError& e) {
    if (MAn2* m = self.get()) m->HandleRewardedAdFailedToLoad(e);
  });
  rewardedAd->subscribeOpening([self] {
    if (MAn2* m = self.get()) m->HandleRewardedAdOpening();
  });
  rewardedAd->subscribeFailedToShow([self](const eng::AdError& e) {
    if (MAn2* m = self.get()) m->HandleRewardedAdFailedToShow(e);
  });
  rewardedAd->subscribeUserEarnedReward([self](const eng::AdReward& r) {
    if (MAn2* m = self.get()) m->HandleUserEarnedReward(r);
  });
  rewardedAd->subscribeClosed([self] {
    if (MAn2* m = self.get()) m->HandleRewardedAdClosed();
  });
}

void MAn2::update() {
  if (!Heat) {
    // A missing player or control reads as not dead. Once Heat is set this read stops, so a
    // GameOver that stays true for many frames adds one run, not one per frame.
    eng::GameObject* p = Player.get();
    const auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
    Dead = control && control->GameOver;
  }
  if (Dead) {
    Mortes += 1;
    SavePrefs();
    Dead = false;
    Heat = true;
  }
  // With 2 saved, this death makes 3: the panel opens and 0 is stored, so the next run counts as
  // 1.
  if (Mortes == 3) {
    show(TelaReward, true);
    Mortes = 0;
    SavePrefs();
  }
}

void MAn2::ShowVideoAd() {
  // Checked before settling, so a press made too early leaves the run as it was.
  if (!rewardedAd || !rewardedAd->isLoaded()) return;
  settleRunBeforeAd();
  rewardedAd->show();
}

// A failure outlasts isLoaded(): an ad that loaded but failed to show is not offered again.
bool MAn2::VideoPronto() const { return !videoFalhou_ && rewardedAd && rewardedAd->isLoaded(); }

void MAn2::FecharTela() { show(TelaReward, false); }

void MAn2::HandleRewardedAdLoaded() { eng::debugLog("HandleRewardedAdLoaded event received"); }

void MAn2::HandleRewardedAdFailedToLoad(const eng::AdError& error) {
  eng::debugLog("HandleRewardedAdFailedToLoad event received with message: " + error.message);
  videoFalhou_ = true;
}

void MAn2::HandleRewardedAdOpening() { eng::debugLog("HandleRewardedAdOpening event received"); }

void MAn2::HandleRewardedAdFailedToShow(const eng::AdError& error) {
  eng::debugLog("HandleRewardedAdFailedToShow event received with message: " + error.message);
  videoFalhou_ = true;
}

void MAn2::HandleUserEarnedReward(const eng::AdReward& reward) {
  // What the service says a reward is worth is only logged: the game's reward is fixed.
  std::ostringstream line;
  line << "HandleRewardedAdRewarded event received for " << reward.amount << " " << reward.type;
  eng::debugLog(line.str());
  // The wallet is looked up only when paying. Without one, nothing is added and the congratulation
  // panel stays hidden.
  MoedasScript* wallet = MoedasScript::instance;
  if (!wallet) {
    eng::debugLog("rewarded video: no wallet in this scene; the reward could not be paid");
    return;
  }
  wallet->activeCoins.Coins = addToBalance(wallet->activeCoins.Coins, kReward);
  wallet->SaveM();
  show(TelaParabens, true);
}

// Hides the offer whether or not the reward was earned; the congratulation panel is left alone.
void MAn2::HandleRewardedAdClosed() { show(TelaReward, false); }

void MAn2::SavePrefs() { engine().prefs().setInt(prefs::kMortes1, Mortes); }

void MAn2::LoadPrefs() { Mortes = engine().prefs().getInt(prefs::kMortes1); }

}  // namespace game
