#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SampleStream;

// A sound: mono samples in -1..1, either held in memory or, for a long tune, made as it
// plays by a stream (then `samples` is empty).
struct Clip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  std::shared_ptr<const SampleStream> stream;

  std::size_t frames() const;  // samples once through
  float seconds() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
};

// Shared and immutable, so the audio backend can cache its converted copy by address.
using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace eng
