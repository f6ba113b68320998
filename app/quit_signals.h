#pragma once

namespace app {

// SIGTERM and SIGINT end a run, in a window or headless, after the frame in progress,
// the same way closing the window or the end of its frames does, so the game still
// saves on its way out. A second signal of either kind ends the process at once.
// Installed before SDL starts, so SDL leaves these signals to us.
void catchQuitSignals();
bool quitSignalled();

}  // namespace app
