#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::replay {

// A replay kept in the data directory: the best run, the best daily climb of its day, the
// history.
struct KeptReplay {
  std::string path;
  int height = 0;
  bool quit = false;
  bool daily = false;
  std::uint64_t seed = 0;
  std::int64_t written = 0;  // seconds since 1970, UTC (the file's time)
};
// Every kept replay that reads whole (a damaged one is left out), newest first.
std::vector<KeptReplay> keptReplays(const std::string& dataDir);

// A leaderboard's entry: a height reached at a time.
struct HeightAt {
  std::int64_t height = 0;
  std::int64_t when = 0;  // seconds since 1970, UTC
};
// For each entry, the replay of its run, if one is kept: a run that ended at the entry's
// height, written within kSameRunSeconds of the entry's time (the nearest, each used once).
inline constexpr std::int64_t kSameRunSeconds = 600;
std::vector<std::optional<std::string>> replaysOf(const std::vector<HeightAt>& entries,
                                                  const std::vector<KeptReplay>& kept);

// The file's bytes when it is a regular file no larger than a replay may be.
std::optional<std::vector<std::uint8_t>> readReplay(const std::string& path);

}  // namespace game::replay
