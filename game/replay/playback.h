#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/replay/replay_file.h"
#include "platform/input/input_frame.h"

namespace eng {
class Engine;
struct Backends;
}  // namespace eng

namespace game::replay {

// Where a run stands: what its end result would be now.
struct Standing {
  bool over = false;  // ControlPlayer.GameOver
  int height = 0;     // ControlPlayer.topScore
  int coins = 0;      // the run's coin count (Coins_Scripts.moedasAtual)
  std::uint64_t stateHash = 0;
};
Standing standingOf(const eng::Engine& engine);
// Just whether the run is over (cheap: no hash).
bool runOver(const eng::Engine& engine);

// A recorded run played again in an engine of its own, frame by frame: the settings,
// records, clock and seed of its start, "Jogo" loaded, then each recorded frame's
// pointer events and input fed in and run for its recorded time. Without backends the
// engine is headless and keeps everything in memory (no data directory is touched), so
// any number of playbacks may run at once, one per thread.
class Playback {
 public:
  Playback(const RunStart& start, std::vector<eng::InputFrame> frames, const eng::Backends* backends = nullptr);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // Plays the next frame; false once every frame has played.
  bool step();
  std::uint32_t played() const { return next_; }
  std::uint32_t frameCount() const { return static_cast<std::uint32_t>(frames_.size()); }
  bool done() const { return next_ >= frames_.size(); }
  eng::Engine& engine() { return *engine_; }
  // Starts again from the first frame (a new engine).
  void restart();

 private:
  void begin();
  RunStart start_;
  std::vector<eng::InputFrame> frames_;
  const eng::Backends* backends_;
  std::unique_ptr<eng::Engine> engine_;
  std::uint32_t next_ = 0;
};

}  // namespace game::replay
