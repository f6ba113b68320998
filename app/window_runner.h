#pragma once
#include <functional>

#include "platform/render/renderer_choice.h"

namespace eng {
class Engine;
}

namespace app {

// Opens the game window and runs frames at the display's pace until the window is
// closed or `frames` frames have run (negative: no limit). `beforeFrame`, when set, runs
// before each frame and ends the run by returning false. `fast` runs fixed 1/60 s frames
// as fast as they come instead of keeping to the clock. `renderer` picks what draws the
// window (Auto: by what the GL driver is). Returns the exit code.
int runWindowed(eng::Engine& engine, long frames, const std::function<bool()>& beforeFrame = {}, bool fast = false,
                eng::RendererSetting renderer = eng::RendererSetting::Auto);

}  // namespace app
