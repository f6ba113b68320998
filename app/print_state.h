#pragma once
#include <iosfwd>

namespace eng {
class Engine;
}

namespace app {

// Writes what the game would load from the engine's data directory: each record's
// fields (or why its file is not used) and every preference key. Touches no file.
void printState(eng::Engine& engine, std::ostream& out);

}  // namespace app
