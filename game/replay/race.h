#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace game::replay {

// A race: a run on the seed and the theme of a recorded run, with that run climbing
// beside the player as the ghost. Each run of the climb gets a seed of its own, so a
// recorded run can only be raced on its own seed: a race is asked for (racing your best
// from its replay, a run from the world's board) or is the daily climb, where everyone
// climbs the day's seed and the ghost is this device's best run of that day.
struct Race {
  std::vector<std::uint8_t> bytes;  // the recorded run (a replay file)
  std::uint64_t seed = 0;
  int theme = 0;
  int height = 0;  // where the recorded run ended
};
// The race the next load of "Jogo" is, if one was asked for; taken by that run.
std::optional<Race>& nextRunRaces();
// The race being run (set as "Jogo" is built).
std::optional<Race>& raceInPlay();
// As "Jogo" is built: a race asked for plays from its seed.
void beginRace(eng::Engine& engine);
// The theme the run being built shows: the race's, or the player's chosen one.
int runTheme(eng::Engine& engine);

// Starts a run against the recorded run in `bytes` (its seed and theme; the daily climb
// is not asked for then). False, with a reason in `error`, when the bytes are not a
// replay this build reads; nothing changes then.
bool raceReplay(eng::Engine& engine, std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace game::replay
