#pragma once
#include <string>

#include "platform/core/engine.h"

namespace game {

// Names of the skin shop's objects that other code and tests look up; `i` is the entry.
namespace loja {
inline std::string coinBuy(int i) { return "Comprar" + std::to_string(i); }        // BB
inline std::string coinShort(int i) { return "SemMoedas" + std::to_string(i); }    // BA
inline std::string rubyBuy(int i) { return "ComprarRubi" + std::to_string(i); }    // RubiBtt
inline std::string play(int i) { return "Jogar" + std::to_string(i); }             // JO, and the other play buttons
inline std::string picture(int i) { return "Personagem" + std::to_string(i); }     // Image
inline std::string page(int p) { return "Pagina" + std::to_string(p); }
inline std::string pageDot(int p) { return "IrPagina" + std::to_string(p); }
inline std::string takeFree(int k) { return "PegarGratis" + std::to_string(k); }
inline constexpr const char* kSpecialCoinBuy = "ComprarEspecial";
inline constexpr const char* kSpecialShort = "SemMoedasEspecial";
inline constexpr const char* kSpecialRubyBuy = "ComprarEspecialRubi";
inline constexpr const char* kNextPage = "ProximaPagina";
inline constexpr const char* kPreviousPage = "PaginaAnterior";
inline constexpr const char* kBack = "Voltar";
inline constexpr const char* kMoreRubies = "MaisRubis";
inline constexpr const char* kCoins = "Moedas";
inline constexpr const char* kRubies = "Rubis";
inline constexpr int kPages = 4;
}  // namespace loja

// The skin shop "Loja": the skins for coins and rubies, the bonus, free and special
// skins, in pages; the way into a run with the chosen character.
void buildLoja(eng::Engine& engine);

}  // namespace game
