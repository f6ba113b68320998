#include "platform/audio/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Mixer::Mixer(int voices, int sampleRate)
    : voices_(static_cast<std::size_t>(std::max(0, voices))),
      rate_(sampleRate > 0 ? sampleRate : kRate),
      fadeSamples_(std::max<std::size_t>(1, static_cast<std::size_t>(kFadeSeconds * rate_))),
      look_(std::max<std::size_t>(2, static_cast<std::size_t>(kLookaheadSeconds * rate_))),
      delay_(look_, 0.0f),
      released_(look_, 1.0f),
      minAt_(look_, 0),
      minGain_(look_, 1.0f),
      sum_(static_cast<double>(look_)),
      releaseRate_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate_)))) {}

int Mixer::play(const ClipPtr& clip, float volume, bool loop, std::shared_ptr<StreamRing> ring) {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return -1;
  // A free slot first; failing that, one still fading out is cut short.
  int slot = -1;
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    if (voices_[i].state == State::Idle) {
      slot = i;
      break;
    }
    if (slot < 0 && voices_[i].state == State::Stopping) slot = i;
  }
  if (slot < 0) return -1;
  Voice& v = voices_[slot];
  if (v.ring) v.ring->release();
  v.ring.reset();
  if (clip->stream) v.ring = ring ? std::move(ring) : std::make_shared<StreamRing>(clip->stream, 2 * StreamRing::kOwnAhead, StreamRing::Making::Own);
  v.clip = clip;
  v.state = State::Playing;
  v.loop = loop;
  v.position = 0;
  v.step = static_cast<double>(clip->sampleRate) / rate_;
  v.gain = v.target = clamp01(volume);
  v.glide = 0;
  return slot;
}

void Mixer::stop(int slot) {
  if (slot < 0 || slot >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[slot];
  if (v.state != State::Playing) return;
  v.state = State::Stopping;
  v.target = 0;
  v.glide = std::max(v.gain / static_cast<float>(fadeSamples_), 1e-6f);
}

void Mixer::stopAll() {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) stop(i);
}

void Mixer::setVolume(int slot, float volume) {
  if (slot < 0 || slot >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[slot];
  if (v.state != State::Playing) return;
  v.target = clamp01(volume);
  v.glide = std::abs(v.target - v.gain) / static_cast<float>(fadeSamples_);
}

bool Mixer::playing(int slot) const {
  return slot >= 0 && slot < static_cast<int>(voices_.size()) && voices_[slot].state == State::Playing;
}

bool Mixer::holds(const Voice& v) {
  return v.ring && v.state == State::Playing && v.gain == 0 && v.target == 0;
}

void Mixer::glide(Voice& v) {
  if (v.gain != v.target) {
    v.gain = v.gain < v.target ? std::min(v.target, v.gain + v.glide) : std::max(v.target, v.gain - v.glide);
    if (v.state == State::Stopping && v.gain <= 0) end(v);
  }
}

void Mixer::end(Voice& v) {
  v.state = State::Idle;
  if (v.ring) v.ring->release();
}

float Mixer::voiceSample(Voice& v) {
  if (v.ring) return streamedSample(v);
  const std::vector<float>& s = v.clip->samples;
  const std::size_t size = s.size();
  const auto i = static_cast<std::size_t>(v.position);
  float value = s[i];
  if (v.step != 1.0) {
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    const float next = i + 1 < size ? s[i + 1] : v.loop ? s[0] : 0.0f;
    value += (next - value) * frac;
  }
  float gain = v.gain;
  if (!v.loop) {
    // The last few milliseconds of a clip fade whatever the clip ends on.
    const double left = (static_cast<double>(size) - v.position) / v.step;
    if (left < static_cast<double>(fadeSamples_)) gain *= static_cast<float>(left / static_cast<double>(fadeSamples_));
  }
  glide(v);
  v.position += v.step;
  if (v.position >= static_cast<double>(size)) {
    if (v.loop)
      v.position = std::fmod(v.position, static_cast<double>(size));  // a clip shorter than a step wraps more than once
    else
      end(v);
  }
  if (v.state == State::Idle) v.clip.reset();
  return value * gain;
}

// A streamed voice reads its ring; the stream goes round by itself, so a looping voice's
// position simply counts on.
float Mixer::streamedSample(Voice& v) {
  if (holds(v)) return 0;
  StreamRing& ring = *v.ring;
  const auto i = static_cast<std::uint64_t>(v.position);
  const bool between = v.step != 1.0;
  if (!ring.ready(between ? i + 1 : i)) {
    // Not made yet: the voice waits where it is, silent, rather than skip what it missed.
    ++(v.position > 0 ? starved_ : waited_);
    glide(v);
    if (v.state == State::Idle) v.clip.reset();
    return 0;
  }
  float value = ring.at(i);
  const double size = static_cast<double>(ring.frames());
  if (between) {
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    const float next = v.loop || static_cast<double>(i + 1) < size ? ring.at(i + 1) : 0.0f;
    value += (next - value) * frac;
  }
  float gain = v.gain;
  if (!v.loop) {
    const double left = (size - v.position) / v.step;
    if (left < static_cast<double>(fadeSamples_)) gain *= static_cast<float>(left / static_cast<double>(fadeSamples_));
  }
  glide(v);
  v.position += v.step;
  ring.passed(static_cast<std::uint64_t>(v.position));
  if (!v.loop && v.position >= size) end(v);
  if (v.state == State::Idle) v.clip.reset();
  return value * gain;
}

// What streamedSample() adds over `n` samples, in one go, in the usual case: a voice at its
// clip's own rate, not gliding, far from an end it fades at, whose samples are all made.
// Returns the samples added (0: none, go a sample at a time).
std::size_t Mixer::streamedBlock(Voice& v, float* sum, std::size_t n) {
  if (v.state != State::Playing || v.step != 1.0 || v.gain != v.target) return 0;
  StreamRing& ring = *v.ring;
  const auto i = static_cast<std::uint64_t>(v.position);
  if (static_cast<double>(i) != v.position) return 0;
  if (!v.loop && v.position + static_cast<double>(n + fadeSamples_) >= static_cast<double>(ring.frames())) return 0;
  if (!ring.ready(i + n - 1)) return 0;
  const float gain = v.gain;
  for (std::size_t f = 0; f < n; ++f) sum[f] += ring.at(i + f) * gain;
  v.position += static_cast<double>(n);
  ring.passed(i + n);
  return n;
}

float Mixer::limit(float x) {
  const float magnitude = std::abs(x);
  const float needed = magnitude > kCeiling ? kCeiling / magnitude : 1.0f;
  // Indices into the rings of `look_` wrap by a comparison: this runs once per sample.
  const auto wrapped = [this](std::size_t i) { return i >= look_ ? i - look_ : i; };
  // Running minimum of the needed gains over the last `look_` samples.
  while (minCount_ > 0 && minAt_[minFirst_] + look_ <= n_) {
    minFirst_ = wrapped(minFirst_ + 1);
    --minCount_;
  }
  while (minCount_ > 0 && minGain_[wrapped(minFirst_ + minCount_ - 1)] >= needed) --minCount_;
  const std::size_t last = wrapped(minFirst_ + minCount_);
  minAt_[last] = n_;
  minGain_[last] = needed;
  ++minCount_;
  release_ = std::min(minGain_[minFirst_], release_ + (1.0f - release_) * releaseRate_);
  // Running mean of those gains.
  const std::size_t at = at_;
  at_ = wrapped(at_ + 1);
  sum_ += static_cast<double>(release_) - released_[at];
  released_[at] = release_;
  const float gain = std::min(1.0f, static_cast<float>(sum_ / static_cast<double>(look_)));
  // The sample `look_` - 1 behind.
  delay_[at] = x;
  const float out = delay_[at_] * gain;
  ++n_;
  if (gain < 0.9999f) ++limited_;
  calmFor_ = needed == 1.0f && release_ == 1.0f ? calmFor_ + 1 : 0;
  return std::clamp(out, -kCeiling, kCeiling);
}

// limit() for a sample that needs no turning down once nothing in the whole look-ahead has
// (every gain in it 1): the same changes and the same output, without the running minimum
// (one entry of 1, the newest) and the mean (each sample adds 1 and takes 1 away).
float Mixer::passCalm(float x) {
  const std::size_t at = at_;
  at_ = at_ + 1 >= look_ ? 0 : at_ + 1;
  minAt_[minFirst_] = n_;
  delay_[at] = x;
  const float gain = std::min(1.0f, static_cast<float>(sum_ / static_cast<double>(look_)));
  const float out = delay_[at_] * gain;
  ++n_;
  ++calmFor_;
  if (gain < 0.9999f) ++limited_;
  return std::clamp(out, -kCeiling, kCeiling);
}

void Mixer::render(float* out, std::size_t frames, int channels) {
  channels = std::max(1, channels);
  const auto stride = static_cast<std::size_t>(channels);
  // A voice at a time over a block, the voices in slot order, so each frame's sum adds them
  // up in the same order as one frame at a time would; the idle slots cost nothing.
  std::array<float, kBlock> sum;
  for (std::size_t from = 0; from < frames; from += kBlock) {
    const std::size_t n = std::min(kBlock, frames - from);
    std::fill_n(sum.begin(), n, 0.0f);
    for (Voice& v : voices_) {
      if (holds(v)) continue;
      std::size_t f = v.ring ? streamedBlock(v, sum.data(), n) : 0;
      for (; f < n && v.state != State::Idle; ++f) sum[f] += voiceSample(v);
    }
    float* o = out + from * stride;
    for (std::size_t f = 0; f < n; ++f, o += stride) {
      const float x = sum[f] * kMasterGain;
      const float y = calmFor_ >= look_ && std::abs(x) <= kCeiling ? passCalm(x) : limit(x);
      for (std::size_t c = 0; c < stride; ++c) o[c] = y;
    }
  }
}

void Mixer::skip(std::size_t frames) {
  for (Voice& v : voices_) {
    if (v.state == State::Idle || holds(v)) continue;
    v.gain = v.target;
    const double size = static_cast<double>(v.clip->frames());
    v.position += static_cast<double>(frames) * v.step;
    if (v.state == State::Stopping || (!v.loop && v.position >= size)) {
      end(v);
      v.clip.reset();
    } else if (v.ring) {
      v.ring->jumpTo(static_cast<std::uint64_t>(v.position));
    } else if (v.position >= size) {
      v.position = std::fmod(v.position, size);
    }
  }
}

void Mixer::deviceComes(const std::function<std::shared_ptr<StreamRing>(const ClipPtr&)>& ringFor) {
  for (Voice& v : voices_) {
    if (v.state == State::Stopping) {
      end(v);
      v.gain = v.target = 0;
      v.clip.reset();
    }
    if (v.state != State::Playing || !v.ring || v.ring->making() != StreamRing::Making::Own || v.position != 0) continue;
    std::shared_ptr<StreamRing> ring = ringFor(v.clip);
    if (!ring) continue;
    v.ring->release();
    v.ring = std::move(ring);
  }
}

}  // namespace eng
