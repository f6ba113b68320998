#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/clip.h"

namespace eng {

// Makes a stream's samples in order, from where it was started, going round at the end.
class SampleCursor {
 public:
  virtual ~SampleCursor() = default;
  // Works through at most `samples` samples and writes out those it made: fewer than asked
  // (none at all) while it is still getting ready, such as a filter settling.
  virtual std::size_t render(float* out, std::size_t samples) = 0;
};

// A sound too long to hold: it makes its samples as they are played. Immutable and shared;
// each playing of it has a cursor of its own.
class SampleStream {
 public:
  virtual ~SampleStream() = default;
  virtual std::size_t frames() const = 0;  // samples once through
  // A cursor whose first sample is sample `at` of the stream.
  virtual std::unique_ptr<SampleCursor> start(std::size_t at) const = 0;
};

// A clip whose samples a stream makes.
ClipPtr streamedClip(std::string name, std::shared_ptr<const SampleStream> stream, int sampleRate = 44100);
// Every sample of a clip once through; a stream is made whole (tests and tools only).
std::vector<float> wholeSamples(const Clip& clip);

// One playing of a stream: a ring of samples made ahead of where it is played. Samples are
// counted from the stream's start, round after round (sample frames() is the first again).
//
// Who makes them is chosen at the start:
//  - Own: the player makes what it asks for when it asks, on its own thread (headless
//    recordings, tests).
//  - Beside: one maker on another thread calls make() while the player reads; the two share
//    only two counters, so neither ever waits for the other, and a sample not yet made when
//    it is wanted is simply not there (ready() says no).
//  - AheadOrWhenLate: the maker and the player share one thread (a build without threads):
//    the frames make ahead, and a player that finds nothing made makes just what it needs.
class StreamRing {
 public:
  enum class Making { Own, Beside, AheadOrWhenLate };
  static constexpr std::size_t kOwnAhead = 4096;  // a ring that makes its own makes this much at a time

  // `ahead` is rounded up to a power of two.
  StreamRing(std::shared_ptr<const SampleStream> stream, std::size_t ahead, Making making);
  StreamRing(const StreamRing&) = delete;
  StreamRing& operator=(const StreamRing&) = delete;

  // The maker's side. Works through at most `samples` samples (settling counts) while there is
  // room ahead of the player; returns the work done, 0 when the ring is full.
  std::size_t make(std::size_t samples);
  bool full() const;

  // The player's side. Whether sample `i` is there to be read (unless made Beside, the player
  // makes it first). Sample `i` then reads as at(i) until the player moves past it.
  bool ready(std::uint64_t i);
  float at(std::uint64_t i) const { return ring_[static_cast<std::size_t>(i) & mask_]; }
  // The player needs no sample before `i` any more.
  void passed(std::uint64_t i) { read_.store(i, std::memory_order_release); }
  // The player jumped to sample `i` without playing what lies between (headless time). A ring
  // that makes its own starts again there when next asked; another one makes on through.
  void jumpTo(std::uint64_t i);

  // The playing is over; its maker can let it go.
  void release() { released_.store(true, std::memory_order_release); }
  bool released() const { return released_.load(std::memory_order_acquire); }
  Making making() const { return making_; }
  std::size_t frames() const { return frames_; }

 private:
  std::shared_ptr<const SampleStream> stream_;
  std::size_t frames_;
  std::unique_ptr<SampleCursor> cursor_;
  std::vector<float> ring_;
  std::size_t mask_;
  Making making_;
  std::atomic<std::uint64_t> made_{0};  // written by the maker
  std::atomic<std::uint64_t> read_{0};  // written by the player
  std::uint64_t seen_ = 0;              // the player's last look at made_
  std::uint64_t restartAt_ = 0;         // own making only: where the cursor starts
  bool restart_ = true;
  std::atomic<bool> released_{false};
};

}  // namespace eng
