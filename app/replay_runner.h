#pragma once
#include "app/options.h"

namespace app {

// --replay FILE: headless, checks the replay and prints "height H coins C hash X" (exit
// 0), a refused file's reason (exit 2) or a run that plays to another end (exit 1); in a
// window, the game's replay viewer shows it (pause, x2, x4, restart, close).
int runReplay(const Options& options);

}  // namespace app
