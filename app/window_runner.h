#pragma once
#include <functional>

namespace eng {
class Engine;
}

namespace app {

// Opens the game window and runs frames at the display's pace until the window is
// closed or `frames` frames have run (negative: no limit). `beforeFrame`, when set, runs
// before each frame and ends the run by returning false. `fast` runs fixed 1/60 s frames
// as fast as they come instead of keeping to the clock. Returns the exit code.
int runWindowed(eng::Engine& engine, long frames, const std::function<bool()>& beforeFrame = {}, bool fast = false);

}  // namespace app
