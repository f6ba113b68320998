#pragma once
#include "platform/audio/biquad.h"

namespace eng {

// What a small speaker does anyway, done in code so every device sounds alike: a gentle
// 25 Hz high-pass strips the offset that pulses narrower than half a cycle ride on (nobody
// hears it, but it eats headroom and fools a loudness match), and a 10 kHz second-order
// low-pass softens the top octave of a square, harsh on headphones. Causal, one sample at a
// time, so a sound can be shaped in pieces.
class SpeakerShape {
 public:
  explicit SpeakerShape(int sampleRate = 44100);
  double operator()(double x) {
    const double out = x - lastIn_ + keep_ * lastOut_;
    lastIn_ = x;
    lastOut_ = out;
    return top_(out);
  }

 private:
  double keep_;
  double lastIn_ = 0, lastOut_ = 0;
  Biquad top_;
};

}  // namespace eng
