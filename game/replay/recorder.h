#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/replay/replay_file.h"
#include "platform/core/engine.h"

namespace game::replay {

// Where a data directory keeps its replays: "replays/" in it, the last kHistory runs as
// "NNNNNN.replay" (a growing number) and the best run as "best.replay".
inline constexpr int kHistory = 20;
std::string replayDir(const std::string& dataDir);
std::string bestReplayPath(const std::string& dataDir);
// The best daily climb of the day it was climbed ("daily.replay"): the ghost of that day's runs.
std::string dailyReplayPath(const std::string& dataDir);
// The ghost is on by default once there is a best run to race (and off before): the setting
// is written on the first time a best run is kept (or a race is asked for, race.h), unless
// the player has chosen already.
void settleGhostDefault(eng::Engine& engine);

// Records every run the engine plays: as "Jogo" loads it gives the run a seed of its own
// (from the engine's source when the engine was seeded, so `--seed` runs stay the same;
// otherwise from the machine's entropy), writes down the run's start, then each frame's
// input, and when the run ends (ControlPlayer.GameOver) or is left (another load, a
// quit) writes the file, atomically like the records: into the data directory's history
// (the best run kept besides), and the first run to `alsoTo` when given (--record).
class Recorder final : public eng::FrameWatcher {
 public:
  struct Settings {
    bool history = true;  // into the data directory (not for an engine in memory)
    std::string alsoTo;   // the first run also goes here
  };
  Recorder(eng::Engine& engine, Settings settings);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void sceneLoading(const std::string& name) override;
  void frameInput(const eng::InputFrame& input) override;
  void frameDone() override;
  // A run still going is written as left: the game is closing, or a tool cut the run off
  // (the rest of it is not the player's, so it is no climb to rank or race).
  void quit();

  bool recording() const { return active_; }
  // The last file written (its bytes), for tools and tests.
  const std::vector<std::uint8_t>& lastFile() const { return last_; }
  // Where `alsoTo` was written, or a reason it was not.
  const std::string& alsoToError() const { return alsoToError_; }

 private:
  void finish(bool quit);
  void write(const std::vector<std::uint8_t>& bytes, int height, bool quit);

  eng::Engine& engine_;
  Settings settings_;
  bool active_ = false;
  RunStart start_;
  FrameEncoder frames_;
  bool alsoToDone_ = false;
  std::string alsoToError_;
  std::vector<std::uint8_t> last_;
};

}  // namespace game::replay
