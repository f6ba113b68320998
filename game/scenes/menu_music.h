#pragma once
#include "platform/core/engine.h"

namespace game {

// The menu tune's player, brought along by every screen between runs: the first one
// created is kept across loads (`Persistir`), so the tune runs on from screen to screen
// instead of starting over; the copies later screens bring remove themselves.
void menuMusicPlayer(eng::Engine& engine);

inline constexpr const char* kMenuMusicPlayer = "MusicaMenu";

}  // namespace game
