#pragma once
#include <string>

namespace eng {

// The window's size between runs, in the engine's own small file in the data directory
// ("window.txt": width and height), apart from the game's records and preferences.
struct WindowSize {
  int width = 0, height = 0;  // zero: not known
};

WindowSize loadWindowSize(const std::string& dataDir);
bool saveWindowSize(const std::string& dataDir, WindowSize size);

}  // namespace eng
