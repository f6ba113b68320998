#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/stream.h"

namespace eng {

// The game's own mixer: sums the voices in floating point, then brings the sum under the
// ceiling in two steps, a fixed master gain that leaves headroom for a few sounds at once,
// and a look-ahead limiter that turns the gain down before a peak arrives (so no sample is
// ever clipped) and lets it back up slowly. Nothing steps: a voice stopped, a volume
// changed or a clip ending glides over a few milliseconds.
//
// It knows nothing of threads or devices: the sound card's callback renders it under the
// device's lock, headless runs move it on without sound, and tests render it offline.
class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr float kMasterGain = 0.6f;   // one sound at full volume stays clear of the limiter
  static constexpr float kCeiling = 0.89f;     // the limiter's output never passes this
  static constexpr float kLookaheadSeconds = 0.0015f;
  static constexpr float kReleaseSeconds = 0.12f;  // how fast the gain comes back after a peak
  static constexpr float kFadeSeconds = 0.005f;    // stop, end of a clip, volume changes

  explicit Mixer(int voices, int sampleRate = kRate);

  // The voice slot it plays in, or -1 (an empty clip, or every slot busy). Volume 0..1.
  // A streamed clip plays from `ring`, one of its own playings; without one the voice makes
  // its own samples as it plays them. A streamed clip at volume 0 holds its place until
  // turned up (nothing of it is made meanwhile).
  int play(const ClipPtr& clip, float volume, bool loop, std::shared_ptr<StreamRing> ring = nullptr);
  // Fades the voice out; the slot counts as free at once.
  void stop(int slot);
  void stopAll();
  void setVolume(int slot, float volume);
  bool playing(int slot) const;
  int sampleRate() const { return rate_; }

  // Mixes `frames` sample frames into `out` (overwriting it), the same signal on each of
  // `channels` interleaved channels.
  void render(float* out, std::size_t frames, int channels = 1);
  // Moves every voice on by `frames` without making a sound (headless time).
  void skip(std::size_t frames);
  // A device starts pulling from a mixer that stood still until now (nothing of it heard
  // yet): a voice stopped meanwhile ends at once, unheard, and each streamed voice still at
  // its start plays on from the ring `ringFor` makes for its clip (a null one leaves it
  // making its own).
  void deviceComes(const std::function<std::shared_ptr<StreamRing>(const ClipPtr&)>& ringFor);

  // Samples the limiter has turned down so far: zero while the mix keeps its headroom.
  std::uint64_t limitedSamples() const { return limited_; }
  // Samples a streamed voice had to wait for because its maker had not made them yet (it
  // holds its place, silent, meanwhile), once it had begun to sound: a gap in the music, zero
  // while the streams keep ahead. Waiting for the first samples only starts a tune later.
  std::uint64_t starvedSamples() const { return starved_; }
  std::uint64_t waitedToStart() const { return waited_; }

 private:
  static constexpr std::size_t kBlock = 256;  // frames rendered a voice at a time
  enum class State : std::uint8_t { Idle, Playing, Stopping };
  struct Voice {
    ClipPtr clip;
    // A streamed clip's playing, kept after the voice ends until the slot is used again, so
    // the sound card's thread never frees it.
    std::shared_ptr<StreamRing> ring;
    State state = State::Idle;
    bool loop = false;
    double position = 0;  // in the clip's samples (streamed: counted on round after round)
    double step = 1;      // clip samples per output sample
    float gain = 0;       // now
    float target = 0;     // where `gain` glides to
    float glide = 0;      // per output sample
  };
  // A streamed voice turned all the way down (the music switched off) holds its place:
  // nothing of it is read, so nothing of it is made, and it goes on from there when turned
  // up again.
  static bool holds(const Voice& v);
  float voiceSample(Voice& v);
  float streamedSample(Voice& v);
  std::size_t streamedBlock(Voice& v, float* sum, std::size_t n);
  void glide(Voice& v);
  void end(Voice& v);
  float limit(float x);
  float passCalm(float x);

  std::vector<Voice> voices_;
  int rate_;
  std::size_t fadeSamples_;
  // The limiter. The input waits `look_` - 1 samples in `delay_`; meanwhile the gain each
  // sample needs to stay under the ceiling goes into a running minimum over the look-ahead
  // (a queue of rising gains, `minAt_`/`minGain_`, oldest first), that minimum, let back up
  // at the release rate, into a running mean over the look-ahead (`released_`, `sum_`). The
  // mean of `look_` gains that are each at most what the delayed sample needs is itself at
  // most that, and it moves smoothly: the gain is down before the peak, with no step.
  std::size_t look_;
  std::vector<float> delay_;
  std::vector<float> released_;
  std::vector<std::uint64_t> minAt_;
  std::vector<float> minGain_;
  std::size_t minFirst_ = 0, minCount_ = 0;
  std::uint64_t n_ = 0;
  std::size_t at_ = 0;       // n_ % look_
  std::size_t calmFor_ = 0;  // samples in a row that needed no turning down, and had none
  double sum_;
  float release_ = 1;
  float releaseRate_;
  std::uint64_t limited_ = 0;
  std::uint64_t starved_ = 0;
  std::uint64_t waited_ = 0;
};

}  // namespace eng
