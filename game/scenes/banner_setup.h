#pragma once
#include "platform/core/engine.h"

namespace game {

// The banner of a screen between runs (the menus and shops, never the run): a
// `BannerManager` whose banner the scene requests on its first frame. Screens keep their
// bottom 170 px (the standard banner and a margin) free of buttons for it.
void addBanner(eng::Engine& engine);

inline constexpr float kBannerHeight = 150;

}  // namespace game
