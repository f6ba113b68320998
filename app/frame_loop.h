#pragma once
#include <functional>

namespace app {

// Calls `frame` once per display refresh until it returns false.
//
// On the desktop this is a plain loop and returns when `frame` says stop. In the browser
// the page owns the loop and calls `frame` from it: this function then never returns, and
// its caller's stack is gone while frames still run. Whatever `frame` reaches must live on
// the heap (the function itself is moved there) and be captured by value.
void runFrameLoop(std::function<bool()> frame);

// True when the loop is paced by the display and the frame must never wait on its own.
bool frameLoopPacedByDisplay();

}  // namespace app
