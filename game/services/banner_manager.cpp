/*
 * Initializes the ad service when the component starts; RequestBanner() then creates the bottom
 * banner, holds its handle and asks it to load.
 */
#include "game/services/banner_manager.h"

#include "game/services/ad_units.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace game {

void BannerManager::start() {
  engine().services().ads().initialize([] {});
}

void BannerManager::RequestBanner() {
  eng::Ads& ads = engine().services().ads();
  bannerView = ads.createBanner(bannerUnitId(), eng::AdSize::Standard, eng::AdPosition::Bottom);
  bannerView->loadAd(ads.buildRequest());
}

}  // namespace game
