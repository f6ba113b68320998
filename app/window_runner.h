#pragma once

namespace eng {
class Engine;
}

namespace app {

// Opens the game window and runs frames at the display's pace until the window is
// closed or `frames` frames have run (negative: no limit). Returns the exit code.
int runWindowed(eng::Engine& engine, long frames);

}  // namespace app
