#pragma once
#include <string>

#include "platform/core/engine.h"

namespace game {

// Names of the scenario shop's objects that other code and tests look up; `i` is the theme.
namespace cenario {
inline std::string page(int i) { return "Cenario" + std::to_string(i); }          // Cenario, CenaC
inline std::string coinShort(int i) { return "SemMoedas" + std::to_string(i); }   // botao0, B0
inline std::string buy(int i) { return "Comprar" + std::to_string(i); }           // botao1, B1
inline std::string play(int i) { return "Jogar" + std::to_string(i); }            // botao2, B2
inline std::string name(int i) { return "Nome" + std::to_string(i); }             // the theme's caption
inline std::string tab(int i) { return "Aba" + std::to_string(i); }               // ChamarCenario.Desativar
inline constexpr const char* kBack = "Voltar";
inline constexpr const char* kCoins = "Moedas";
inline constexpr const char* kRubies = "Rubis";
inline constexpr const char* kTitle = "TituloTexto";
inline constexpr int kThemes = 5;  // four of the shop's record and the extra theme, last
// Coin prices: a good run of 1,000 to 1,500 m pays about 150 to 230 coins (README).
inline constexpr int kPrices[] = {0, 400, 800, 1200};
inline constexpr int kExtraPrice = 2000;
}  // namespace cenario

// The scenario shop "Cenario": a page per theme with its preview, price and play button,
// the coin and ruby balances, and tabs to switch between the themes.
void buildCenario(eng::Engine& engine);

}  // namespace game
