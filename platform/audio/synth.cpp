#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// What runs for every sample of every note is inlined into the loops that make a note
// (the optimiser of a build with debug information leaves them calls otherwise).
#define ALTURA_PER_SAMPLE [[gnu::always_inline]] inline

float semitonesToRatio(float semitones) { return std::exp2(semitones / 12.0f); }

// xorshift32: deterministic, so a clip sounds the same on every run.
ALTURA_PER_SAMPLE float nextNoise(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

double sweptHz(const Tone& t, double progress) {
  if (t.startHz == t.endHz) return t.startHz;  // what either curve gives, without a pow per sample
  const bool geometric = t.sweep == Sweep::Exponential && t.startHz > 0 && t.endHz > 0;
  if (geometric) return t.startHz * std::pow(static_cast<double>(t.endHz) / t.startHz, progress);
  return t.startHz + (t.endHz - t.startHz) * progress;
}

double pitchFactor(const Tone& t, double time) {
  double f = 1;
  if (!t.arpeggio.empty() && t.arpeggioStep > 0) {
    const auto step = static_cast<std::size_t>(time / t.arpeggioStep) % t.arpeggio.size();
    f *= semitonesToRatio(t.arpeggio[step]);
  }
  if (t.vibratoHz > 0 && t.vibratoSemitones != 0)
    f *= semitonesToRatio(t.vibratoSemitones * static_cast<float>(std::sin(kTwoPi * t.vibratoHz * time)));
  return f;
}

ALTURA_PER_SAMPLE float level(const Envelope& e, double time, double length) {
  double l = e.sustain;
  if (time < e.attack)
    l = time / e.attack;
  else if (time < e.attack + e.decay)
    l = 1.0 - (1.0 - e.sustain) * (time - e.attack) / e.decay;
  const double left = length - time;
  if (e.release > 0 && left < e.release) l *= std::max(0.0, left / e.release);
  return static_cast<float>(l);
}

// The oscillators are band-limited with polynomial corrections around each jump (PolyBLEP)
// and each corner (PolyBLAMP): a naive square or saw has harmonics far past half the
// sample rate, which fold back down as an inharmonic fizz. `t` is the phase (0..1) and
// `dt` the phase advanced per sample. For a jump of height h at phase 0 add h/2 * blep().
ALTURA_PER_SAMPLE double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// For a change of slope s (per unit of phase) at phase 0 add s * dt / 2 * blamp().
ALTURA_PER_SAMPLE double blamp(double t, double dt) {
  if (t < dt) {
    t = t / dt - 1.0;
    return -t * t * t / 3.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt + 1.0;
    return t * t * t / 3.0;
  }
  return 0;
}

// x - floor(x) for x in [-1, 2), the same arithmetic without a call to floor() per sample.
ALTURA_PER_SAMPLE double wrap(double x) { return x >= 1.0 ? x - 1.0 : x < 0.0 ? x - -1.0 : x; }

// The noise is a new random level each cycle; `previous`, `held` and `next` are the levels
// of the last cycle, this one and the next, for smoothing the jumps between them.
struct NoiseLevels {
  float previous, held, next;
};

// One wave's sample; `smooth` is whether the corrections apply at this step (dt > 0 and
// dt < 0.5, decided once for a tone of one pitch).
template <Wave W>
ALTURA_PER_SAMPLE float oscillateWave(const Tone& t, double phase, double dt, bool smooth, const NoiseLevels& noise) {
  if constexpr (W == Wave::Square) {
    double v = phase < t.duty ? 1.0 : -1.0;
    if (smooth && t.duty > 0 && t.duty < 1) v += blep(phase, dt) - blep(wrap(phase - t.duty), dt);
    return static_cast<float>(v);
  } else if constexpr (W == Wave::Triangle) {
    double v = 4.0 * std::abs(phase - 0.5) - 1.0;
    if (smooth) v += 4.0 * dt * (blamp(wrap(phase + 0.5), dt) - blamp(phase, dt));
    return static_cast<float>(v);
  } else if constexpr (W == Wave::Sine) {
    return static_cast<float>(std::sin(kTwoPi * phase));
  } else if constexpr (W == Wave::Saw) {
    double v = 2.0 * phase - 1.0;
    if (smooth) v -= blep(phase, dt);
    return static_cast<float>(v);
  } else {
    double v = noise.held;
    if (smooth) {
      if (phase < dt)
        v += 0.5 * (noise.held - noise.previous) * blep(phase, dt);
      else if (phase > 1.0 - dt)
        v += 0.5 * (noise.next - noise.held) * blep(phase, dt);
    }
    return static_cast<float>(v);
  }
}

float oscillate(const Tone& t, double phase, double dt, const NoiseLevels& noise) {
  const bool smooth = dt > 0 && dt < 0.5;
  switch (t.wave) {
    case Wave::Square: return oscillateWave<Wave::Square>(t, phase, dt, smooth, noise);
    case Wave::Triangle: return oscillateWave<Wave::Triangle>(t, phase, dt, smooth, noise);
    case Wave::Sine: return oscillateWave<Wave::Sine>(t, phase, dt, smooth, noise);
    case Wave::Saw: return oscillateWave<Wave::Saw>(t, phase, dt, smooth, noise);
    case Wave::Noise: return oscillateWave<Wave::Noise>(t, phase, dt, smooth, noise);
  }
  return 0;
}

}  // namespace

// The first sample in [0, n) for which `holds` is true, `holds` being false and then true as
// samples go on (n when it never is).
template <class Holds>
std::size_t firstWhere(std::size_t n, Holds holds) {
  std::size_t lo = 0, hi = n;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (holds(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

ToneVoice::ToneVoice(Tone tone, int sampleRate) : tone_(std::move(tone)), rate_(sampleRate) {
  if (sampleRate <= 0 || !(tone_.seconds > 0)) return;
  n_ = static_cast<std::size_t>(std::lround(static_cast<double>(tone_.seconds) * sampleRate));
  // The same comparisons level() makes, on the same time values.
  const Envelope& e = tone_.envelope;
  const auto timeOf = [this](std::size_t i) { return static_cast<double>(i) / rate_; };
  sustainFrom_ = firstWhere(n_, [&](std::size_t i) {
    const double time = timeOf(i);
    return !(time < e.attack) && !(time < e.attack + e.decay);
  });
  sustainTo_ = e.release > 0 ? firstWhere(n_, [&](std::size_t i) {
    return static_cast<double>(tone_.seconds) - timeOf(i) < e.release;
  }) : n_;
  sustainTo_ = std::max(sustainTo_, sustainFrom_);
  noiseState_ = tone_.seed ? tone_.seed : 1;
  held_ = previous_ = nextNoise(noiseState_);
  next_ = nextNoise(noiseState_);
}

double ToneVoice::stepAt(double time) const {
  const double hz = std::max(0.0, sweptHz(tone_, time / tone_.seconds) * pitchFactor(tone_, time));
  return hz / rate_;
}

ALTURA_PER_SAMPLE void ToneVoice::advance(double dt) {
  phase_ += dt;
  if (phase_ >= 1.0) {
    // Noise picks a new level once per cycle, so its pitch follows the frequency.
    phase_ -= std::floor(phase_);
    previous_ = held_;
    held_ = next_;
    next_ = nextNoise(noiseState_);
  }
  ++i_;
}

float ToneVoice::next() {
  if (i_ >= n_) return 0;
  const double time = static_cast<double>(i_) / rate_;
  const double dt = stepAt(time);
  const float out = oscillate(tone_, phase_, dt, {previous_, held_, next_}) * level(tone_.envelope, time, tone_.seconds) *
                    tone_.gain;
  advance(dt);
  return out;
}

// A tone of one pitch steps its phase by the same amount every sample (the tunes' notes):
// what stepAt() gives at any time, worked out once.
bool ToneVoice::steady() const {
  return tone_.startHz == tone_.endHz && (tone_.arpeggio.empty() || !(tone_.arpeggioStep > 0)) &&
         !(tone_.vibratoHz > 0 && tone_.vibratoSemitones != 0);
}

template <Wave W>
void ToneVoice::addSteady(float* out, std::size_t end) {
  const double dt = stepAt(0);
  const bool smooth = dt > 0 && dt < 0.5;
  const float sustain = static_cast<float>(static_cast<double>(tone_.envelope.sustain));
  while (i_ < end) {
    if (i_ >= sustainFrom_ && i_ < sustainTo_) {
      // Held at the sustain: no envelope to work out.
      for (const std::size_t stop = std::min(end, sustainTo_); i_ < stop; ++out) {
        *out += oscillateWave<W>(tone_, phase_, dt, smooth, {previous_, held_, next_}) * sustain * tone_.gain;
        advance(dt);
      }
      continue;
    }
    const std::size_t stop = std::min(end, i_ < sustainFrom_ ? sustainFrom_ : n_);
    for (; i_ < stop; ++out) {
      const double time = static_cast<double>(i_) / rate_;
      *out += oscillateWave<W>(tone_, phase_, dt, smooth, {previous_, held_, next_}) *
              level(tone_.envelope, time, tone_.seconds) * tone_.gain;
      advance(dt);
    }
  }
}

void ToneVoice::addInto(float* out, std::size_t samples) {
  const std::size_t end = std::min(n_, i_ + samples);
  if (!steady()) {
    for (; i_ < end; ++out) *out += next();
    return;
  }
  switch (tone_.wave) {
    case Wave::Square: addSteady<Wave::Square>(out, end); break;
    case Wave::Triangle: addSteady<Wave::Triangle>(out, end); break;
    case Wave::Sine: addSteady<Wave::Sine>(out, end); break;
    case Wave::Saw: addSteady<Wave::Saw>(out, end); break;
    case Wave::Noise: addSteady<Wave::Noise>(out, end); break;
  }
}

void ToneVoice::skip(std::size_t samples) {
  const std::size_t end = std::min(n_, i_ + samples);
  if (steady()) {
    const double dt = stepAt(0);
    while (i_ < end) advance(dt);
    return;
  }
  while (i_ < end) advance(stepAt(static_cast<double>(i_) / rate_));
}

std::vector<float> render(const Tone& t, int sampleRate) {
  ToneVoice voice(t, sampleRate);
  std::vector<float> out(voice.length());
  for (float& v : out) v = voice.next();
  return out;
}

void mixInto(std::vector<float>& base, const std::vector<float>& layer, std::size_t offset, float gain) {
  if (base.size() < offset + layer.size()) base.resize(offset + layer.size(), 0.0f);
  for (std::size_t i = 0; i < layer.size(); ++i) base[offset + i] += layer[i] * gain;
}

void append(std::vector<float>& base, const std::vector<float>& tail) {
  base.insert(base.end(), tail.begin(), tail.end());
}

void limitPeak(std::vector<float>& samples, float ceiling) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  if (peak <= ceiling) return;
  const float scale = ceiling / peak;
  // Clamped as well: rounding may leave the loudest sample a hair over.
  for (float& s : samples) s = std::clamp(s * scale, -ceiling, ceiling);
}

ClipPtr makeClip(std::string name, std::vector<float> samples, int sampleRate) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  limitPeak(samples);
  clip->samples = std::move(samples);
  return clip;
}

Synth& Synth::tone(Wave wave, float hz, float seconds) {
  Tone t;
  t.wave = wave;
  t.startHz = t.endHz = hz;
  t.seconds = seconds;
  t.seed = static_cast<std::uint32_t>(tones_.size()) * 2654435761u + 1u;
  tones_.push_back(std::move(t));
  return *this;
}

Synth& Synth::rest(float seconds) {
  tone(Wave::Sine, 0, seconds);
  tones_.back().gain = 0;
  return *this;
}

Synth& Synth::sweepTo(float hz, Sweep curve) {
  if (!tones_.empty()) {
    tones_.back().endHz = hz;
    tones_.back().sweep = curve;
  }
  return *this;
}

Synth& Synth::duty(float fraction) {
  if (!tones_.empty()) tones_.back().duty = std::clamp(fraction, 0.0f, 1.0f);
  return *this;
}

Synth& Synth::envelope(Envelope e) {
  if (!tones_.empty()) tones_.back().envelope = e;
  return *this;
}

Synth& Synth::vibrato(float hz, float semitones) {
  if (!tones_.empty()) {
    tones_.back().vibratoHz = hz;
    tones_.back().vibratoSemitones = semitones;
  }
  return *this;
}

Synth& Synth::arpeggio(std::vector<float> semitones, float stepSeconds) {
  if (!tones_.empty()) {
    tones_.back().arpeggio = std::move(semitones);
    tones_.back().arpeggioStep = stepSeconds;
  }
  return *this;
}

Synth& Synth::gain(float g) {
  if (!tones_.empty()) tones_.back().gain = g;
  return *this;
}

Synth& Synth::layer(const Synth& other, float atSeconds, float gain) {
  const auto offset = static_cast<std::size_t>(std::lround(std::max(0.0f, atSeconds) * rate_));
  layers_.push_back({other.samples(), offset, gain});
  return *this;
}

std::vector<float> Synth::samples() const {
  std::vector<float> out;
  for (const Tone& t : tones_) append(out, render(t, rate_));
  for (const Layer& l : layers_) mixInto(out, l.samples, l.offset, l.gain);
  return out;
}

ClipPtr Synth::build(std::string name) const { return makeClip(std::move(name), samples(), rate_); }

}  // namespace eng
