#pragma once

namespace app {

// SIGTERM and SIGINT end a headless run after the frame in progress, the same way
// the end of its frames does, so the game still saves on its way out. A second
// signal of either kind ends the process at once. (A window hears them through SDL,
// as a close of the window.)
void catchQuitSignals();
bool quitSignalled();

}  // namespace app
