/*
 * Counts finished runs in the preferences and tries to show an interstitial at every fifth.
 * update() notices the game over, lateUpdate() counts it, and the next update() acts on the total.
 * An ad is requested at start and again whenever one closes, so the next is loading well before it
 * is needed.
 */
#include "game/services/man.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/services/ad_units.h"
#include "game/services/settle_run.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {

void MAn::onCreate() { LoadPrefs(); }

void MAn::start() {
  Heat = false;
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
  engine().services().ads().initialize([] {});
  RequestInterstitial();
}

void MAn::RequestInterstitial() {
  eng::Ads& ads = engine().services().ads();
  interstitial = ads.createInterstitial(interstitialUnitId());
  interstitial->subscribeClosed([self = gameObject().refTo(this)] {
    if (MAn* m = self.get()) m->HandleOnAdClosed();
  });
  interstitial->loadAd(ads.buildRequest());
}

void MAn::update() {
  if (!Heat) {
    eng::GameObject* p = Player.get();
    const auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
    Dead = control && control->GameOver;
  }
  // The count restarts whether or not an ad was ready to show.
  if (Mortes == 5) {
    ShowPopUp();
    Mortes = 0;
    SavePrefs();
  }
}

void MAn::lateUpdate() { DeadAdd(); }

void MAn::DeadAdd() {
  if (!Dead) return;
  Mortes += 1;
  SavePrefs();
  Dead = false;
  // Stops update() from reading the game over again, so a run counts once.
  Heat = true;
}

void MAn::ShowPopUp() {
  if (!interstitial || !interstitial->isLoaded()) return;
  // The run is settled before the ad takes over the screen.
  settleRunBeforeAd();
  interstitial->show();
}

void MAn::HandleOnAdClosed() { RequestInterstitial(); }

void MAn::SavePrefs() { engine().prefs().setInt(prefs::kMortes, Mortes); }

void MAn::LoadPrefs() { Mortes = engine().prefs().getInt(prefs::kMortes); }

}  // namespace game
