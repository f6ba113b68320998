#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

// Every screen of the game in every state a player sees it in (panels open, pages turned,
// the run, its pause and its end), reached the way a player reaches them: the real scenes,
// taps on their buttons. For the checks that look at what a screen shows.
namespace testsupport {

struct ScreenState {
  std::string name;
  // Leaves `engine` (with the game's scenes registered and an offscreen target) showing it.
  std::function<void(eng::Engine&)> open;
};

const std::vector<ScreenState>& screenTour();

// Registers the game's scenes and stores a wallet, the language and the text size.
void prepareForTour(eng::Engine& engine, int idioma, bool largeText, int coins);

}  // namespace testsupport
