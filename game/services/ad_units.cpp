/*
 * Picks the ad unit ids from the environment or the built-in values, and gives the local ad
 * service a way to ask for the game's language.
 */
#include "game/services/ad_units.h"

#include <cstdlib>

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

// A variable set to an empty string counts as unset, so the built-in id is used.
std::string setting(const char* name, const char* ours) {
  const char* v = std::getenv(name);
  return v && *v ? v : ours;
}

}  // namespace

std::string bannerUnitId() { return setting("ALTURA_AD_BANNER_ID", "pub-7215483960218854/1000000001"); }
std::string interstitialUnitId() { return setting("ALTURA_AD_INTERSTITIAL_ID", "pub-7215483960218854/1000000002"); }
std::string rewardedUnitId() { return setting("ALTURA_AD_REWARDED_ID", "pub-7215483960218854/1000000003"); }

void adsSpeakTheGameLanguage(eng::Engine& engine) {
  if (eng::LocalAds* local = engine.services().localAds())
    local->setPortuguese([&engine] { return engine.prefs().getInt(prefs::kIdioma) == 0; });
}

}  // namespace game
