#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/clip.h"

namespace eng {

enum class Wave { Square, Triangle, Sine, Saw, Noise };
enum class Sweep { Linear, Exponential };

// Loudness over a tone's life, in seconds; the release finishes exactly when the tone
// does, so tones never end on a click.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;  // level held after the decay
  float release = 0.01f;
};

struct Tone {
  Wave wave = Wave::Square;
  float seconds = 0.1f;
  float startHz = 440;
  float endHz = 440;
  Sweep sweep = Sweep::Exponential;
  float duty = 0.5f;  // square: the fraction of each cycle spent high
  float vibratoHz = 0;
  float vibratoSemitones = 0;
  std::vector<float> arpeggio;  // semitone offsets, stepped through in turn
  float arpeggioStep = 0.05f;   // seconds per arpeggio offset
  Envelope envelope;
  float gain = 1;
  std::uint32_t seed = 1;  // noise: the same seed gives the same hiss
};

// Just under full scale, so the device's own conversion never clips.
inline constexpr float kPeakCeiling = 0.89f;

std::vector<float> render(const Tone& tone, int sampleRate = 44100);

// One tone made a sample at a time, exactly as render() makes it, so a long sound can be
// made in pieces as it plays instead of all at once.
class ToneVoice {
 public:
  ToneVoice(Tone tone, int sampleRate = 44100);
  std::size_t length() const { return n_; }
  std::size_t left() const { return n_ - i_; }
  // The next sample, 0 once the tone is over.
  float next();
  // Adds the next `samples` samples into `out` (fewer where the tone ends): exactly what
  // adding next() that many times adds, made faster for a tone of one pitch.
  void addInto(float* out, std::size_t samples);
  // Moves on by `samples` without making them (the phase and the noise go on as if made).
  void skip(std::size_t samples);

 private:
  double stepAt(double time) const;
  void advance(double dt);
  bool steady() const;
  template <Wave W>
  void addSteady(float* out, std::size_t end);

  Tone tone_;
  int rate_;
  std::size_t n_ = 0, i_ = 0;
  // Samples [sustainFrom_, sustainTo_) are past the attack and the decay and before the
  // release: their level is the sustain, exactly as level() works it out.
  std::size_t sustainFrom_ = 0, sustainTo_ = 0;
  double phase_ = 0;
  std::uint32_t noiseState_ = 1;
  float previous_ = 0, held_ = 0, next_ = 0;  // the noise's levels: last cycle, this one, the next
};
// Adds `layer` (times `gain`) into `base` from sample `offset` on, growing `base` as needed.
void mixInto(std::vector<float>& base, const std::vector<float>& layer, std::size_t offset = 0, float gain = 1);
void append(std::vector<float>& base, const std::vector<float>& tail);
// Scales everything down when the loudest sample passes `ceiling`; quieter sound keeps its level.
void limitPeak(std::vector<float>& samples, float ceiling = kPeakCeiling);
ClipPtr makeClip(std::string name, std::vector<float> samples, int sampleRate = 44100);

// Tones one after another, with other sounds layered over them:
//   Synth().tone(Wave::Square, 440, 0.1f).sweepTo(880).envelope({0.01f, 0.05f, 0.5f, 0.04f}).build("jump")
class Synth {
 public:
  explicit Synth(int sampleRate = 44100) : rate_(sampleRate) {}

  // Starts a new tone after everything so far; the shaping calls below change the latest one.
  Synth& tone(Wave wave, float hz, float seconds);
  Synth& rest(float seconds);

  Synth& sweepTo(float hz, Sweep curve = Sweep::Exponential);
  Synth& duty(float fraction);
  Synth& envelope(Envelope e);
  Synth& vibrato(float hz, float semitones);
  Synth& arpeggio(std::vector<float> semitones, float stepSeconds);
  Synth& gain(float g);

  // Plays `other` (made at the same sample rate) over this sound from `atSeconds` on.
  Synth& layer(const Synth& other, float atSeconds = 0, float gain = 1);

  int sampleRate() const { return rate_; }
  std::vector<float> samples() const;  // before peak limiting
  ClipPtr build(std::string name) const;

 private:
  struct Layer {
    std::vector<float> samples;
    std::size_t offset;
    float gain;
  };
  int rate_;
  std::vector<Tone> tones_;
  std::vector<Layer> layers_;
};

}  // namespace eng
