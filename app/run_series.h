#pragma once
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

// Plays runs of "Jogo" back to back: notices each end by the game's own flag, lets the
// game finish its end-of-run work, reports the run and starts the next one.
class RunSeries {
 public:
  struct Result {
    int height = 0;
    int coins = 0;
    bool byEnemy = false;
    bool byLimit = false;  // the run outlived the frame limit: the tool stopped it
    long frames = 0;
  };

  // `maxFrames`: a run still going after that many frames is ended as a fall (the
  // character put into the boundary under the view, so the game pays it) and reported.
  RunSeries(eng::Engine& engine, int runs, std::FILE* out, long maxFrames = 60L * 60 * 30);
  // Called as the limit cuts a run off, before the series ends it: what follows is the
  // tool's doing, not the player's (the recording sets the run down as left there).
  void onCutOff(std::function<void()> f) { cutOff_ = std::move(f); }
  // Call after every frame; false once the last run has been reported.
  bool afterFrame();
  const std::vector<Result>& results() const { return results_; }

 private:
  void report(const Result& r);
  void restart();
  // A full-screen advertisement is up: the series closes it as a player would (once it
  // offers its close button) before starting the next run. True while one is up.
  bool dismissAd();

  eng::Engine& engine_;
  int runs_;
  std::FILE* out_;
  long maxFrames_;
  std::optional<long> stoppedAt_;  // when the limit ended the run
  long frames_ = 0;
  long endedAt_ = -1;
  bool restartDue_ = false;
  std::vector<Result> results_;
  std::function<void()> cutOff_;
};

}  // namespace app
