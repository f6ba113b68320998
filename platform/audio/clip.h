#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound held in memory: mono samples in -1..1.
struct Clip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;

  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// Shared and immutable, so the audio backend can cache its converted copy by address.
using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace eng
