#pragma once
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "platform/core/engine.h"
#include "support/test_engine.h"

namespace bench {

// The run scene at a fixed seed, played by the bot.
struct PlayedRun {
  testsupport::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<app::Autoplay> bot;

  // `theme` is the stored scenery theme the runs are played in; -1 leaves it unwritten.
  explicit PlayedRun(std::uint64_t seed, bool draw, int theme = -1);
  // One frame as the game runs it: the bot steers, the engine runs.
  void frame();
  int height();
  bool over();
  // Plays until the height reaches `metres` or the run ends; restarts with the next seed
  // when a run ends short. Returns whether it got there.
  bool playTo(int metres, int maxRuns = 40);

 private:
  std::uint64_t seed_;
  bool draw_;
  int theme_;
  void fresh();
};

}  // namespace bench
