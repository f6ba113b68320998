#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine.h"

namespace testsupport {

// The game's screens as a player reaches them, each from a fresh engine with the scenes
// registered: menus and their panels, the shops, the run and its panels, the ads.
struct Screen {
  const char* name;
  std::function<void(eng::Engine&)> setUp;
};
const std::vector<Screen>& playerScreens();

void runFrames(eng::Engine& e, int n);
// A short run, recorded the way the game records runs (for the replay viewer's screens).
const std::vector<std::uint8_t>& aRecordedRun();
// The start menu with the replay viewer playing aRecordedRun() over it for a second and a half.
void replayViewerOverMenu(eng::Engine& e);
// A finger down and up at `at` on the canvas.
void tapAt(eng::Engine& e, eng::Vec2 at);

}  // namespace testsupport
