#pragma once
#include "platform/core/engine.h"

namespace game {

// Names of the start menu's panel objects that other code and tests look up.
namespace menu {
inline constexpr const char* kSettingsButton = "BotaoConfig";
inline constexpr const char* kSocialButton = "BotaoSocial";
inline constexpr const char* kLeaderboardButton = "BotaoRanking";
inline constexpr const char* kDailyButton = "BotaoDesafio";
inline constexpr const char* kSettingsPanel = "PainelConfig";
inline constexpr const char* kSocialPanel = "PainelSocial";
inline constexpr const char* kCloseSettings = "FecharConfig";
inline constexpr const char* kCloseSocial = "FecharSocial";
inline constexpr const char* kFlagPt = "BandeiraBrasil";          // PtbrOn
inline constexpr const char* kFlagPtOff = "BandeiraBrasilApagada"; // PtbrOff
inline constexpr const char* kFlagEn = "BandeiraEUA";             // Usaon
inline constexpr const char* kFlagEnOff = "BandeiraEUAApagada";    // UsaOff
inline constexpr const char* kSettingsKeeper = "Configuracoes";
}  // namespace menu

// The start menu's top row (leaderboard, social, settings), the settings panel with the
// language switch, the social panel, their captions in both languages, and the back key.
void menuPanels(eng::GameObject& canvas);

}  // namespace game
