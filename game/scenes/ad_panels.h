#pragma once
#include "platform/core/engine.h"

namespace game {

// Names of the advertising pieces of the run scene that other code and tests look up.
namespace adpanels {
inline constexpr const char* kInterstitial = "AnuncioTelaCheia";  // carries MAn
inline constexpr const char* kRewarded = "AnuncioRecompensa";     // carries MAn2
inline constexpr const char* kOffer = "PainelAnuncio";            // TelaReward
inline constexpr const char* kOfferCaption = "AnuncioTexto";      // `anuncio`
inline constexpr const char* kWatchButton = "BotaoAssistir";
inline constexpr const char* kCloseOffer = "BotaoFecharAnuncio";
inline constexpr const char* kCongrats = "PainelParabens";        // TelaParabens
inline constexpr const char* kCongratsCaption = "ParabensTexto";  // `parabens`
inline constexpr const char* kCloseCongrats = "BotaoFecharParabens";
}  // namespace adpanels

// The run's advertising: the interstitial and rewarded-video counters, the offer panel
// and the congratulation panel, drawn above the rest of the run's interface.
void buildAdPanels(eng::Engine& engine);

}  // namespace game
