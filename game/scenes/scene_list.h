#pragma once
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace game {

struct GameSettings {
  bool debug = false;  // test actions reachable
};

// Every scene of the game by name, and its place in the build order. The back button
// (`MudarCena.VolarC`) loads the previous build index, so the order is chosen for it: the
// skin shop steps back to the start menu and the rubies shop to the skin shop; the other
// screens name the start menu on their back buttons instead.
namespace scenes {
inline constexpr const char* kAbertura = "Abertura";    // splash screen
inline constexpr const char* kMenu = "Menu";            // start menu
inline constexpr const char* kLoja = "Loja";            // skin shop
inline constexpr const char* kLojaRubis = "LojaRubis";  // rubies shop
inline constexpr const char* kCenario = "Cenario";      // scenario shop
inline constexpr const char* kMissoes = "Missoes";      // missions
inline constexpr const char* kJogo = "Jogo";            // the run

struct Entry {
  const char* name;
  int buildIndex;
};
inline constexpr Entry kBuildOrder[] = {
    {kAbertura, 0}, {kMenu, 1}, {kLoja, 2}, {kLojaRubis, 3}, {kCenario, 4}, {kMissoes, 5}, {kJogo, 6},
};
// The build index of a scene of the table above; -1 for a name not in it.
constexpr int buildIndexOf(std::string_view name) {
  for (const Entry& e : kBuildOrder)
    if (name == e.name) return e.buildIndex;
  return -1;
}
}  // namespace scenes

// Registers every scene the game has built so far, each at its place in the build order.
void registerScenes(eng::Engine& engine, const GameSettings& settings);
// The scene the game starts in.
std::string firstScene();

}  // namespace game
