#pragma once

namespace eng {
class Engine;
}

namespace app {

// In the browser, lets the page read what the game is doing (the scene, the character,
// the saved state, the game clock) through Module._altura_probe(), for the browser test
// and for a player's bug report from the console, and whether a run is on
// (Module._altura_in_run(), so the page never offers an update mid-run). Nothing on the
// page can change the game through these. The one thing the page may do is quit the game
// (Module._altura_quit()) when another tab takes it over: the quit of the desktop game,
// saves and all. Outside the browser there is no page and this does nothing.
void exposeToPage(eng::Engine& engine);

}  // namespace app
