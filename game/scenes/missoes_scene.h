#pragma once
#include "platform/core/engine.h"

namespace game {

// Names of the missions screen's objects that other code and tests look up; the per
// mission objects end in the mission number.
namespace missoes {
inline constexpr const char* kBackButton = "BotaoVoltar";
inline constexpr const char* kCoins = "Moedas";
inline constexpr const char* kRubies = "Rubis";
inline constexpr const char* kCaption = "Missao";        // + number: "Alcance 100 metros"
inline constexpr const char* kReward = "Recompensa";     // + number: the reward label
inline constexpr const char* kNotYet = "AindaNao";       // + number: botao1
inline constexpr const char* kCollect = "Pegar";         // + number: botao2
inline constexpr const char* kDone = "Feito";            // + number: botao3

// The missions, in order: the height to reach and the coins it pays once.
struct Mission {
  int objetivo;
  int valor;
};
inline constexpr Mission kMissions[] = {{100, 50}, {500, 150}, {1000, 300}, {1500, 500}, {2500, 800}, {5000, 2000}};
}  // namespace missoes

// The missions screen "Missoes": six height missions with their rewards, both balances,
// and the way back to the start menu.
void buildMissoes(eng::Engine& engine);

}  // namespace game
