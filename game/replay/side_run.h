#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "game/replay/playback.h"
#include "game/replay/replay_file.h"
#include "platform/core/game_object.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game::replay {

// A recorded run played in an engine of its own, in memory, beside the game on the game's
// own thread (the replay viewer, the ghost). The game keeps a few things per thread (the
// wallet keeper, the run's controller, the object kept across loads, whether the next run
// is the daily climb or a race); the side run's frames, its making and its end run with
// its own set of them, so neither engine ever sees the other's.
class SideRun {
 public:
  // The run in `bytes`, loaded and ready at its first frame; nothing (and `error` says
  // why) when the bytes are not a replay this build reads.
  static std::unique_ptr<SideRun> open(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  ~SideRun();
  SideRun(const SideRun&) = delete;
  SideRun& operator=(const SideRun&) = delete;

  // Plays the next recorded frame; false once every frame has played.
  bool step();
  void restart();
  bool done() const { return play_->done(); }
  std::uint32_t played() const { return play_->played(); }
  std::uint32_t frameCount() const { return play_->frameCount(); }
  // The recorded length of the next frame, in seconds (0 at the end).
  double nextFrameSeconds() const;
  // Game time since the run began (stops while the recorded run was paused).
  double runTime() const;
  // Recorded time since the first frame, and in all.
  double playedSeconds() const { return playedSeconds_; }
  double totalSeconds() const { return totalSeconds_; }

  const ReplayFile& file() const { return file_; }
  eng::Engine& engine() { return play_->engine(); }
  // Where the run stands now: its height and coins so far.
  int height();
  int coins();
  // The character, while there is one.
  eng::GameObject* character();

  // The game's per-thread state, swapped for the side run's while one of its calls runs.
  struct ThreadState;

 private:
  SideRun(ReplayFile file, std::vector<eng::InputFrame> frames);
  ReplayFile file_;
  std::vector<double> frameSeconds_;
  double playedSeconds_ = 0, totalSeconds_ = 0;
  float startTime_ = 0;
  eng::Ref<eng::GameObject> character_;
  std::unique_ptr<ThreadState> own_;
  std::unique_ptr<Playback> play_;
};

}  // namespace game::replay
