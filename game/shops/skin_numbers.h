#pragma once

// The character numbers the play buttons of the skin shop write to "personagemSelecionado".
// Each has its own look and its own template in the run.
namespace game::skin_numbers {
inline constexpr int kShopEntries = 18;        // 0..17 sold for coins or rubies; 0 owned
inline constexpr int kBonus[] = {18, 19, 20};  // owned from the start
inline constexpr int kFree[] = {21, 22};       // taken for nothing, sharing one flag
inline constexpr int kSpecial = 23;            // bought for coins or rubies, kept in a preference
inline constexpr int kCharacters = 24;
}  // namespace game::skin_numbers
