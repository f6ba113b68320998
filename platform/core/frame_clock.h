#pragma once

namespace eng {

// Frame time, the fixed physics step and the global time scale.
class FrameClock {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 8;  // a long stall never spirals

  // Starts a frame of real length `realDt` seconds; returns how many fixed steps it runs.
  int beginFrame(float realDt);

  // Frame time in game seconds; the fixed step while inside one.
  float deltaTime() const { return inFixedStep_ ? kFixedStep : frameDt_; }
  float unscaledDeltaTime() const { return realDt_; }
  float time() const { return time_; }
  // Fraction of a fixed step left in the accumulator: how far drawing lies past the last step.
  float interpolation() const { return accumulator_ / kFixedStep; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  void setInFixedStep(bool in) { inFixedStep_ = in; }

  // What carries from one frame to the next, for a replay to start where a run started.
  struct State {
    float time = 0, accumulator = 0, timeScale = 1;
  };
  State state() const { return {time_, accumulator_, timeScale_}; }
  void restore(const State& s) {
    time_ = s.time;
    accumulator_ = s.accumulator;
    timeScale_ = s.timeScale < 0 ? 0 : s.timeScale;
  }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  float realDt_ = 0;
  float frameDt_ = 0;
  float accumulator_ = 0;
  float time_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
};

}  // namespace eng
