#pragma once
#include <string>

#include "game/replay/replay_file.h"

namespace eng {
class Engine;
}

namespace game::replay {

// The build that records: the game's version and, when it was built from a git checkout,
// the commit (as CMake found it when it configured the build).
const std::string& buildId();

// What a run starts from, read from the engine as the run's scene is about to load:
// every preference key, the best height and the wallet from their records, the frame
// clock, whether the focus ring shows. The seed is the caller's.
RunStart captureStart(eng::Engine& engine, std::uint64_t seed);

// Puts a fresh engine where the run started: the settings and records written into its
// storage, the clock and the ring as they were, the random source seeded. Then loading
// "Jogo" starts the run.
void applyStart(eng::Engine& engine, const RunStart& start);

}  // namespace game::replay
