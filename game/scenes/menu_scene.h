#pragma once
#include "game/scenes/scene_list.h"
#include "platform/core/engine.h"

namespace game {

// Names of the start menu's objects that other code and tests look up.
namespace menu {
inline constexpr const char* kPlayButton = "Jogar";
inline constexpr const char* kTestCoinsButton = "AddMoedaTeste";
// The buttons to the screens between runs, each shown once its scene exists.
inline constexpr const char* kShopButton = "BotaoLoja";
inline constexpr const char* kSceneryButton = "BotaoCenario";
inline constexpr const char* kMissionsButton = "BotaoMissoes";
}  // namespace menu

// Whether the test actions are on offer: with --debug, or always in a debug build.
bool testActionsReachable(const GameSettings& settings);

// The start menu "Menu": the best height, both balances, and the way into the run.
void buildMenu(eng::Engine& engine, const GameSettings& settings);

}  // namespace game
