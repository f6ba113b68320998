#pragma once
#include <string>

namespace eng {
class Engine;
}

namespace game {

// The game's three ad units, in the service's "pub-<publisher>/<unit>" form: the settings
// ALTURA_AD_BANNER_ID, ALTURA_AD_INTERSTITIAL_ID and ALTURA_AD_REWARDED_ID, else ours.
std::string bannerUnitId();
std::string interstitialUnitId();
std::string rewardedUnitId();

// The local ad service's screens speak the game's language, as a phone's would.
void adsSpeakTheGameLanguage(eng::Engine& engine);

}  // namespace game
