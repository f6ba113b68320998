#pragma once
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/ui.h"

namespace game {

// Names of the run interface's objects that other code and tests look up.
namespace runui {
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kHud = "Hud";
inline constexpr const char* kTouchHalves = "Toque";
inline constexpr const char* kScore = "Score";
inline constexpr const char* kCoinsHud = "MoedasHud";
inline constexpr const char* kPauseButton = "BotaoPausa";
inline constexpr const char* kPausePanel = "PainelPausa";
inline constexpr const char* kResumeButton = "BotaoContinuar";
inline constexpr const char* kPauseRestartButton = "BotaoRecomecarPausa";
inline constexpr const char* kPauseMenuButton = "BotaoMenuPausa";
inline constexpr const char* kGameOverPanel = "PainelFimDeJogo";
inline constexpr const char* kNewBest = "Novo";
inline constexpr const char* kRunHeight = "AlturaFinal";
inline constexpr const char* kBestHeight = "MaiorAlturaFinal";
inline constexpr const char* kCoinsGameOver = "MoedasGameOver";
inline constexpr const char* kRestartButton = "BotaoRecomecar";
inline constexpr const char* kMenuButton = "BotaoMenu";
inline constexpr const char* kRunMusic = "MusicaJogo";
// Where the menu buttons lead; a build without the start menu restarts the run instead.
inline constexpr const char* kMenuScene = "Menu";
}  // namespace runui

// The run's interface: the score, coin counter and pause button during the run, the pause
// panel and the game-over panel, in Portuguese or English after the "Idioma" setting.
void buildRunInterface(eng::Engine& engine);

// Every picture of the run's interface as a run starts and of its game-over panel, at the
// size shown, for the screens before a run to paint ahead.
std::vector<eng::LooksAhead::Ahead> runLooksAhead();

}  // namespace game
