#pragma once
#include "game/art/sketch.h"

namespace game::art {

// Platform units: a 100 x 22 box (1.6 x 0.35 world), painted at 4.1 px a unit.
inline constexpr float kPlatformScale = 4.1f;
inline constexpr float kPlatformW = 100, kPlatformH = 22;
inline constexpr float kPlatformOutline = 2.2f;  // an ink rim that reads on the lightest skies

// The crate that blows up, or its burst when `bursting`.
void paintTntCrate(Sketch& k, bool bursting);

}  // namespace game::art
