/*
 * Holds the strings by which components find the character and its body and tell contacts apart.
 * Being inline constants, they can be included by several sources without duplicate definitions.
 */
#pragma once

// The tags the game's objects carry and look each other up by.
namespace game::tags {
inline constexpr const char* kPlay = "Play";
inline constexpr const char* kBody = "Body";
// ControlPlayer bounces with an impulse of 15 on kPlat and 20 on kPlat2.
inline constexpr const char* kPlat = "Plat";
inline constexpr const char* kPlat2 = "Plat2";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kDestroyer = "Destroyer";
inline constexpr const char* kLimiteE = "LimiteE";
inline constexpr const char* kLimiteD = "LimiteD";
inline constexpr const char* kLimiteS = "LimiteS";
inline constexpr const char* kObj = "Obj";
inline constexpr const char* kBtiro = "Btiro";
inline constexpr const char* kTramp = "Tramp";
inline constexpr const char* kEscudao = "Escudao";
inline constexpr const char* kTitoIco = "TitoIco";
inline constexpr const char* kCoins = "Coins";
}  // namespace game::tags
