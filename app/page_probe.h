#pragma once

namespace eng {
class Engine;
}

namespace app {

// In the browser, lets the page read what the game is doing (the scene, the character,
// the saved state, the game clock) through Module._altura_probe(), for the browser test
// and for a player's bug report from the console. It reads only; nothing on the page can
// change the game through it. Outside the browser there is no page and this does nothing.
void exposeToPage(eng::Engine& engine);

}  // namespace app
