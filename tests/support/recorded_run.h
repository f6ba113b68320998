#pragma once
#include <cstdint>
#include <vector>

namespace testsupport {

// A beginner bot's run (short: it does not mind the enemies), recorded the way the game
// records runs, in an engine of its own on `theme`, until it ends or `frames` have played:
// the replay's bytes.
std::vector<std::uint8_t> recordBotRun(std::uint64_t seed, int frames, int theme = 0);

}  // namespace testsupport
