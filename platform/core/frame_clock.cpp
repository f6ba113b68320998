#include "platform/core/frame_clock.h"

#include <algorithm>

namespace eng {

int FrameClock::beginFrame(float realDt) {
  realDt_ = std::max(0.0f, realDt);
  frameDt_ = realDt_ * timeScale_;
  time_ += frameDt_;
  accumulator_ += frameDt_;
  // A tiny epsilon so frame times that add up to a step exactly are not lost to rounding.
  int steps = static_cast<int>((accumulator_ + 1e-6f) / kFixedStep);
  accumulator_ = std::max(0.0f, accumulator_ - steps * kFixedStep);
  if (steps > kMaxStepsPerFrame) {
    steps = kMaxStepsPerFrame;
    accumulator_ = 0;  // drop the backlog instead of chasing it
  }
  return steps;
}

}  // namespace eng
