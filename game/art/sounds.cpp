#include "game/art/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/sequence.h"
#include "platform/audio/speaker.h"
#include "platform/audio/synth.h"
#include "platform/audio/tune.h"

namespace game::art::sounds {

namespace {

using eng::Envelope;
using eng::Note;
using eng::Synth;
using eng::Track;
using eng::Wave;

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Headroom under the engine's own ceiling: several effects often sound at once.
constexpr float kCeiling = 0.85f;
// Effects are matched on their loudest short stretch, which is what the ear judges a
// blip by; a quiet tail should not make a short sound come out louder.
constexpr float kEffectLoudness = 0.14f;
constexpr float kLoudnessWindowSeconds = 0.03f;
// The tunes' gains. Each scene's music plays at its own volume (the menu tune at 0.3, the
// run's at 0.5), so the menu tune is made the louder by as much: the two scenes then sound
// alike, the run's effects on top of its tune. At those volumes the tunes sit well under
// the effects, so a coin or a shot always reads over them.
constexpr float kMenuMusicGain = 1.03f;  // -14 LUFS
constexpr float kRunMusicGain = 0.425f;  // -21 LUFS

float hz(const char* pitch) { return eng::noteHz(pitch); }

float loudestWindowRms(const std::vector<float>& s, std::size_t window) {
  if (s.empty()) return 0;
  window = std::clamp<std::size_t>(window, 1, s.size());
  double sum = 0;
  for (std::size_t i = 0; i < window; ++i) sum += double(s[i]) * s[i];
  double best = sum;
  for (std::size_t i = window; i < s.size(); ++i) {
    sum += double(s[i]) * s[i] - double(s[i - window]) * s[i - window];
    best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(std::max(0.0, best) / double(window)));
}

// Brings a sound to `loudness` unless that would push its peak past the ceiling.
eng::ClipPtr finish(std::string name, std::vector<float> s, float loudness, float measured) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  if (measured > 0 && peak > 0) {
    const float scale = std::min(loudness / measured, kCeiling / peak);
    for (float& v : s) v *= scale;
  }
  return eng::makeClip(std::move(name), std::move(s), kRate);
}

// What a small speaker does anyway (eng::SpeakerShape), done here so every device sounds alike.
void shapeTone(std::vector<float>& s) {
  eng::SpeakerShape shape(kRate);
  for (float& v : s) v = static_cast<float>(shape(v));
}

// The high-pass leaves a faint tail where the offset let go; a few milliseconds of fade
// bring the very end back to silence.
void fadeTail(std::vector<float>& s, float seconds = 0.004f) {
  const auto n = std::min(s.size(), static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

eng::ClipPtr finishEffect(std::string name, std::vector<float> s, float relativeLoudness = 1, bool loops = false) {
  // A looping effect is built of whole cycles with no offset, and filtering would only
  // nudge its carefully zeroed start.
  if (!loops) {
    shapeTone(s);
    fadeTail(s);
  }
  const auto window = static_cast<std::size_t>(kLoudnessWindowSeconds * kRate);
  const float measured = loudestWindowRms(s, window);
  return finish(std::move(name), std::move(s), kEffectLoudness * relativeLoudness, measured);
}

// The tunes are brought to their loudness by fixed gains, measured once (the sound tests check
// they still land there), rather than by measuring the finished tune: a tune is made while it
// plays and never exists whole.
// A struck bar: near-instant attack, exponential ring, and a short fade so it ends on silence.
std::vector<float> struck(float hz, float seconds, float ringSeconds, float gain) {
  const auto n = static_cast<std::size_t>(std::lround(seconds * kRate));
  const double attack = 0.0015, fade = 0.012;
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double level = std::exp(-t / ringSeconds);
    if (t < attack) level *= t / attack;
    const double left = seconds - t;
    if (left < fade) level *= std::max(0.0, left / fade);
    out[i] = static_cast<float>(gain * level * std::sin(kTwoPi * hz * t));
  }
  return out;
}

std::vector<Note> bars(std::initializer_list<std::vector<Note>> list) {
  std::vector<Note> all;
  for (const auto& bar : list) all.insert(all.end(), bar.begin(), bar.end());
  return all;
}

// Delays a line by `beats`, dropping the same amount from its closing rest so the loop
// length holds and the echo keeps to the beat.
std::vector<Note> echoOf(std::vector<Note> line, float beats) {
  if (!line.empty() && (line.back().pitch == "-" || line.back().pitch.empty()) && line.back().beats > beats)
    line.back().beats -= beats;
  line.insert(line.begin(), Note{"-", beats});
  return line;
}

}  // namespace

eng::ClipPtr booster() {
  static const eng::ClipPtr clip = [] {
    // A spring let go: the pitch flies up while the wobble sells the coil.
    Synth body;
    body.tone(Wave::Square, 190, 0.3f).sweepTo(780).duty(0.25f).vibrato(16, 0.9f).envelope({0.004f, 0.08f, 0.65f, 0.14f});
    Synth sub;
    sub.tone(Wave::Triangle, 95, 0.3f).sweepTo(390).vibrato(16, 0.9f).envelope({0.004f, 0.1f, 0.5f, 0.12f});
    body.layer(sub, 0, 0.7f);
    return finishEffect("booster", body.samples());
  }();
  return clip;
}

eng::ClipPtr shield() {
  static const eng::ClipPtr clip = [] {
    // Built from whole cycles of the loop length: every partial and every shimmer is back
    // where it started when the loop wraps, so the seam is as smooth as any other instant.
    constexpr double kLoop = 1.5;
    const auto n = static_cast<std::size_t>(std::lround(kLoop * kRate));
    const auto fit = [&](double f) { return std::max(1.0, std::round(f * kLoop)) / kLoop; };
    struct Partial {
      double hz, gain, shimmerHz, shimmerDepth, shimmerPhase;
    };
    const Partial partials[] = {
        {fit(hz("C5")), 0.50, fit(2), 0.15, 0.0},
        {fit(hz("G5")), 0.30, fit(3), 0.30, 0.25},
        {fit(hz("C6")), 0.22, fit(6), 0.45, 0.5},
        {fit(hz("C6")) + 2.0 / kLoop, 0.18, fit(6), 0.45, 0.0},  // a slow beat against its twin
        {fit(hz("E6")), 0.12, fit(8), 0.60, 0.75},
        {fit(hz("G6")), 0.07, fit(10), 0.70, 0.4},
    };
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double t = double(i) / kRate;
      double v = 0;
      for (const Partial& p : partials) {
        const double shimmer = 1.0 - p.shimmerDepth * 0.5 * (1.0 + std::sin(kTwoPi * (p.shimmerHz * t + p.shimmerPhase)));
        v += p.gain * shimmer * std::sin(kTwoPi * p.hz * t);
      }
      s[i] = static_cast<float>(v);
    }
    return finishEffect("shield", std::move(s), 0.6f, true);
  }();
  return clip;
}

eng::ClipPtr shot() {
  static const eng::ClipPtr clip = [] {
    // A thin pulse diving fast; a slightly detuned twin makes it phase like a beam.
    Synth zap;
    zap.tone(Wave::Square, 1700, 0.12f).sweepTo(230).duty(0.125f).envelope({0.002f, 0.03f, 0.55f, 0.07f});
    Synth twin;
    twin.tone(Wave::Square, 1730, 0.12f).sweepTo(236).duty(0.25f).envelope({0.002f, 0.02f, 0.4f, 0.08f});
    zap.layer(twin, 0, 0.45f);
    return finishEffect("shot", zap.samples());
  }();
  return clip;
}

eng::ClipPtr enemyDeath() {
  static const eng::ClipPtr clip = [] {
    // The pop is a burst of hiss; the squelch is a falling pulse wobbling fast enough to sound wet.
    Synth squelch;
    squelch.tone(Wave::Square, 560, 0.35f).sweepTo(105).duty(0.3f).vibrato(22, 1.6f).envelope({0.003f, 0.08f, 0.6f, 0.16f});
    Synth bloop;
    bloop.tone(Wave::Sine, 900, 0.06f).sweepTo(220).envelope({0.001f, 0.02f, 0.6f, 0.03f});
    Synth pop;
    pop.tone(Wave::Noise, 7000, 0.035f).envelope({0.001f, 0.015f, 0.3f, 0.015f});
    squelch.layer(bloop, 0, 0.8f).layer(pop, 0, 0.5f);
    return finishEffect("enemyDeath", squelch.samples());
  }();
  return clip;
}

eng::ClipPtr coin() {
  static const eng::ClipPtr clip = [] {
    // A square at even duty keeps the fundamental dominant, so each note reads clearly as a pitch.
    Synth ding;
    ding.tone(Wave::Square, hz("B5"), 0.07f).envelope({0.002f, 0.0f, 1.0f, 0.006f});
    ding.tone(Wave::Square, hz("E6"), 0.13f).envelope({0.002f, 0.03f, 0.7f, 0.1f});
    return finishEffect("coin", ding.samples());
  }();
  return clip;
}

eng::ClipPtr explosion() {
  static const eng::ClipPtr clip = [] {
    // Hiss that darkens as it dies, over a falling thump; the square partner gives the thump
    // harmonics a phone speaker can actually play.
    Synth blast;
    blast.tone(Wave::Noise, 9000, 0.6f).sweepTo(500).envelope({0.002f, 0.12f, 0.4f, 0.45f});
    Synth thump;
    thump.tone(Wave::Sine, 120, 0.42f).sweepTo(38).envelope({0.002f, 0.1f, 0.6f, 0.28f});
    Synth growl;
    growl.tone(Wave::Square, 80, 0.3f).sweepTo(32).duty(0.5f).envelope({0.002f, 0.08f, 0.35f, 0.18f});
    Synth crackle;
    crackle.tone(Wave::Noise, 1800, 0.25f).sweepTo(300).envelope({0.01f, 0.05f, 0.5f, 0.18f});
    blast.layer(thump, 0, 1.1f).layer(growl, 0, 0.25f).layer(crackle, 0.05f, 0.4f);
    return finishEffect("explosion", blast.samples());
  }();
  return clip;
}

eng::ClipPtr platformSound() {
  static const eng::ClipPtr clip = [] {
    // A tuned bar rings at its fundamental with a bright fourth harmonic that dies first:
    // that quick loss of brightness is what makes it read as wood rather than a beep.
    const float f = hz("E5");
    std::vector<float> s = struck(f, 0.25f, 0.075f, 1.0f);
    eng::mixInto(s, struck(4 * f, 0.08f, 0.015f, 0.35f));
    eng::mixInto(s, struck(10 * f, 0.03f, 0.005f, 0.12f));
    eng::mixInto(s, struck(f / 2, 0.2f, 0.05f, 0.25f));
    return finishEffect("platformSound", std::move(s));
  }();
  return clip;
}

eng::ClipPtr pickup() {
  static const eng::ClipPtr clip = [] {
    // The same key as the coin, so collecting things sounds like one family.
    const std::vector<float> chord{0, 4, 7, 12, 16, 19};
    Synth run;
    run.tone(Wave::Square, hz("E5"), 0.3f).duty(0.25f).arpeggio(chord, 0.05f).envelope({0.003f, 0.04f, 0.75f, 0.08f});
    Synth sparkle;
    sparkle.tone(Wave::Triangle, 2 * hz("E5"), 0.3f).arpeggio(chord, 0.05f).envelope({0.003f, 0.04f, 0.6f, 0.1f});
    run.layer(sparkle, 0, 0.35f);
    return finishEffect("pickup", run.samples());
  }();
  return clip;
}

eng::ClipPtr button() {
  static const eng::ClipPtr clip = [] {
    // Interface taps come often, so this one stays a touch softer than the game's events.
    Synth blip;
    blip.tone(Wave::Square, 1400, 0.06f).sweepTo(1800).envelope({0.001f, 0.015f, 0.35f, 0.035f});
    Synth tick;
    tick.tone(Wave::Noise, 12000, 0.006f).envelope({0.0005f, 0.0f, 1.0f, 0.004f});
    blip.layer(tick, 0, 0.4f);
    return finishEffect("button", blip.samples(), 0.8f);
  }();
  return clip;
}

eng::ClipPtr gameOver() {
  static const eng::ClipPtr clip = [] {
    // Falling by semitones, each note sagging a little as it goes, and the last one held
    // and wavering: a shrug more than a tragedy, which suits a cheerful game.
    const struct {
      const char* pitch;
      float seconds;
    } notes[] = {{"G4", 0.26f}, {"F#4", 0.26f}, {"F4", 0.26f}, {"E4", 0.42f}};
    Synth lead;
    Synth low;
    for (std::size_t i = 0; i < std::size(notes); ++i) {
      const bool last = i + 1 == std::size(notes);
      const float f = hz(notes[i].pitch);
      const float sag = last ? 0.94f : 0.97f;
      const Envelope env = last ? Envelope{0.01f, 0.1f, 0.7f, 0.26f} : Envelope{0.01f, 0.06f, 0.7f, 0.06f};
      lead.tone(Wave::Square, f, notes[i].seconds).sweepTo(f * sag).duty(0.5f).envelope(env);
      low.tone(Wave::Triangle, f / 2, notes[i].seconds).sweepTo(f / 2 * sag).envelope(env);
      if (last) {
        lead.vibrato(5.5f, 0.35f);
        low.vibrato(5.5f, 0.35f);
      }
    }
    lead.layer(low, 0, 0.5f);
    return finishEffect("gameOver", lead.samples());
  }();
  return clip;
}

namespace {

eng::Tune makeMenuTune() {
  constexpr float kBpm = 104;
  // Two phrases. The first, bright and busy, in C:
  // C  Am F  G | C  Am Dm G | F  G  Em Am | F  G  C  G
  // the second, lower and in long notes, leaning on A minor, with the drums at half time:
  // Am F  C  G | Am F  Dm G   (its last bar turns back to the top)
  const std::vector<Note> melody = bars({
      {{"E5", 1}, {"G5", 1}, {"C6", 1.5f}, {"B5", 0.5f}},
      {{"A5", 2}, {"E5", 1}, {"C5", 1}},
      {{"F5", 1}, {"A5", 1}, {"C6", 1}, {"A5", 1}},
      {{"G5", 3}, {"-", 1}},
      {{"E5", 1}, {"G5", 1}, {"C6", 1}, {"E6", 1}},
      {{"D6", 1.5f}, {"C6", 0.5f}, {"A5", 2}},
      {{"F5", 1}, {"A5", 1}, {"D6", 1}, {"C6", 1}},
      {{"B5", 2}, {"G5", 1}, {"-", 1}},
      {{"A5", 1.5f}, {"G5", 0.5f}, {"F5", 1}, {"A5", 1}},
      {{"G5", 1.5f}, {"F5", 0.5f}, {"D5", 2}},
      {{"E5", 1}, {"G5", 1}, {"B5", 1}, {"G5", 1}},
      {{"A5", 3}, {"-", 1}},
      {{"C6", 1}, {"A5", 1}, {"F5", 1}, {"A5", 1}},
      {{"B5", 1}, {"G5", 1}, {"D5", 1}, {"G5", 1}},
      {{"C6", 2}, {"G5", 1}, {"E5", 1}},
      {{"D5", 2}, {"-", 2}},
      // The second phrase.
      {{"C5", 1.5f}, {"B4", 0.5f}, {"A4", 1}, {"E5", 1}},
      {{"F5", 2}, {"E5", 1}, {"C5", 1}},
      {{"E5", 1.5f}, {"D5", 0.5f}, {"C5", 1}, {"G4", 1}},
      {{"B4", 3}, {"-", 1}},
      {{"A4", 1}, {"C5", 1}, {"E5", 1}, {"A5", 1}},
      {{"A5", 1.5f}, {"G5", 0.5f}, {"F5", 1}, {"C5", 1}},
      {{"D5", 1}, {"F5", 1}, {"A5", 1}, {"F5", 1}},
      {{"G5", 2}, {"B4", 1}, {"D5", 1}},
  });
  const auto bassBar = [](const char* root, const char* fifth) {
    return std::vector<Note>{{root, 1.5f}, {root, 0.5f}, {fifth, 1}, {root, 1}};
  };
  const auto slowBass = [](const char* root, const char* fifth) {
    return std::vector<Note>{{root, 2}, {fifth, 2}};
  };
  const std::vector<Note> bass = bars({
      bassBar("C3", "G3"), bassBar("A2", "E3"), bassBar("F2", "C3"), bassBar("G2", "D3"),
      bassBar("C3", "G3"), bassBar("A2", "E3"), bassBar("D3", "A3"), bassBar("G2", "D3"),
      bassBar("F2", "C3"), bassBar("G2", "D3"), bassBar("E3", "B3"), bassBar("A2", "E3"),
      bassBar("F2", "C3"), bassBar("G2", "D3"), bassBar("C3", "G3"), bassBar("G2", "D3"),
      slowBass("A2", "E3"), slowBass("F2", "C3"), slowBass("C3", "G3"), slowBass("G2", "D3"),
      slowBass("A2", "E3"), slowBass("F2", "C3"), slowBass("D3", "A3"), bassBar("G2", "D3"),
  });

  Track lead{melody, Wave::Square, 0.2f, 0.25f, {0.01f, 0.15f, 0.55f, 0.06f}};
  Track echo{echoOf(melody, 0.75f), Wave::Triangle, 0.1f, 0.5f, {0.01f, 0.1f, 0.5f, 0.06f}};
  Track low{bass, Wave::Triangle, 0.45f, 0.5f, {0.005f, 0.1f, 0.7f, 0.04f}};
  // The chords held underneath, third and fifth of each bar, swelling in softly.
  const auto held = [](std::initializer_list<const char*> pitches) {
    std::vector<Note> line;
    for (const char* p : pitches) line.push_back({p, 4});
    return line;
  };
  Track thirds{held({"E4", "C4", "A3", "B3", "E4", "C4", "F4", "B3", "A3", "B3", "G4", "C4", "A3", "B3", "E4", "B3",
                     "C4", "A3", "E4", "B3", "C4", "A3", "F4", "B3"}),
               Wave::Triangle, 0.09f, 0.5f, {0.25f, 0.5f, 0.6f, 0.4f}};
  Track fifths{held({"G4", "E4", "C4", "D4", "G4", "E4", "A4", "D4", "C4", "D4", "B4", "E4", "C4", "D4", "G4", "D4",
                     "E4", "C4", "G4", "D4", "E4", "C4", "A4", "D4"}),
               Wave::Triangle, 0.07f, 0.5f, {0.25f, 0.5f, 0.6f, 0.4f}};
  // One bar of brushed hiss: soft off-beat ticks; a gentle backbeat, half as often in the
  // second phrase.
  Track hats{{}, Wave::Noise, 0.05f, 0.5f, {0.001f, 0.025f, 0.0f, 0.01f}};
  for (int i = 0; i < 4; ++i) hats.notes.insert(hats.notes.end(), {{"-", 0.5f}, {"C10", 0.5f}});
  Track snare{{}, Wave::Noise, 0.09f, 0.5f, {0.001f, 0.09f, 0.0f, 0.02f}};
  for (int bar = 0; bar < 24; ++bar) {
    if (bar < 16)
      snare.notes.insert(snare.notes.end(), {{"-", 1}, {"C8", 1}, {"-", 1}, {"C8", 1}});
    else
      snare.notes.insert(snare.notes.end(), {{"-", 2}, {"C8", 1}, {"-", 1}});
  }
  return {"menuMusic", kBpm, {lead, echo, low, thirds, fifths, hats, snare}, kMenuMusicGain};
}

}  // namespace

const eng::Tune& menuTune() {
  static const eng::Tune tune = makeMenuTune();
  return tune;
}

eng::ClipPtr menuMusic() {
  static const eng::ClipPtr clip = eng::streamedTune(menuTune(), kRate);
  return clip;
}

const eng::Tune& runTune() {
  static const eng::Tune tune = [] {
    constexpr float kBpm = 136;
    // G  D  Em C | G  D  C  D | Em C  G  D | C  D  G  D   (the last bar runs up into the top)
    const std::vector<Note> melody = bars({
        {{"G5", 0.5f}, {"B5", 0.5f}, {"D6", 0.5f}, {"B5", 0.5f}, {"G5", 0.5f}, {"B5", 0.5f}, {"D6", 1}},
        {{"A5", 1}, {"F#5", 0.5f}, {"A5", 0.5f}, {"D6", 1.5f}, {"-", 0.5f}},
        {{"G5", 0.5f}, {"B5", 0.5f}, {"E6", 1}, {"D6", 0.5f}, {"B5", 0.5f}, {"G5", 1}},
        {{"E5", 0.5f}, {"G5", 0.5f}, {"C6", 1}, {"B5", 0.5f}, {"A5", 0.5f}, {"G5", 1}},
        {{"D6", 0.5f}, {"D6", 0.5f}, {"B5", 0.5f}, {"G5", 0.5f}, {"D6", 1}, {"B5", 1}},
        {{"C6", 0.5f}, {"A5", 0.5f}, {"F#5", 0.5f}, {"A5", 0.5f}, {"D6", 1.5f}, {"-", 0.5f}},
        {{"E6", 1}, {"D6", 0.5f}, {"C6", 0.5f}, {"G5", 1}, {"E5", 1}},
        {{"F#5", 0.5f}, {"G5", 0.5f}, {"A5", 0.5f}, {"B5", 0.5f}, {"C6", 0.5f}, {"D6", 0.5f}, {"-", 1}},
        {{"B5", 1}, {"G5", 0.5f}, {"B5", 0.5f}, {"E6", 1}, {"B5", 1}},
        {{"C6", 1}, {"G5", 0.5f}, {"C6", 0.5f}, {"E6", 1}, {"C6", 1}},
        {{"D6", 0.5f}, {"B5", 0.5f}, {"G5", 0.5f}, {"B5", 0.5f}, {"D6", 0.5f}, {"G6", 0.5f}, {"D6", 1}},
        {{"F#6", 1}, {"E6", 0.5f}, {"D6", 0.5f}, {"A5", 1}, {"F#5", 1}},
        {{"E5", 0.5f}, {"G5", 0.5f}, {"C6", 0.5f}, {"E6", 0.5f}, {"D6", 1}, {"C6", 1}},
        {{"D6", 0.5f}, {"C6", 0.5f}, {"A5", 0.5f}, {"F#5", 0.5f}, {"A5", 1}, {"D6", 1}},
        {{"B5", 1}, {"D6", 0.5f}, {"B5", 0.5f}, {"G5", 1.5f}, {"-", 0.5f}},
        {{"A5", 0.5f}, {"B5", 0.5f}, {"C6", 0.5f}, {"D6", 0.5f}, {"E6", 0.5f}, {"F#6", 0.5f}, {"D6", 0.5f}, {"-", 0.5f}},
        // Em C G D | Em C D D: a calmer middle, so the loop is long before it comes round.
        {{"B5", 1}, {"G5", 0.5f}, {"E5", 0.5f}, {"G5", 1}, {"B5", 1}},
        {{"C6", 1}, {"G5", 0.5f}, {"E5", 0.5f}, {"G5", 1}, {"C6", 1}},
        {{"D6", 1.5f}, {"B5", 0.5f}, {"G5", 1}, {"B5", 1}},
        {{"A5", 2}, {"F#5", 1}, {"A5", 1}},
        {{"E6", 1}, {"D6", 0.5f}, {"B5", 0.5f}, {"G5", 1}, {"B5", 1}},
        {{"C6", 1}, {"E6", 0.5f}, {"C6", 0.5f}, {"G5", 1}, {"E5", 1}},
        {{"F#5", 1}, {"A5", 1}, {"D6", 1}, {"F#6", 1}},
        {{"E6", 0.5f}, {"D6", 0.5f}, {"C6", 0.5f}, {"A5", 0.5f}, {"F#5", 1}, {"D5", 1}},
    });
    // Driving octave eighths: the pulse that keeps the climb moving.
    const auto bassBar = [](const char* low, const char* high) {
      std::vector<Note> bar;
      for (int i = 0; i < 4; ++i) {
        bar.push_back({low, 0.5f});
        bar.push_back({high, 0.5f});
      }
      return bar;
    };
    const std::vector<Note> bass = bars({
        bassBar("G2", "G3"), bassBar("D3", "D4"), bassBar("E3", "E4"), bassBar("C3", "C4"),
        bassBar("G2", "G3"), bassBar("D3", "D4"), bassBar("C3", "C4"), bassBar("D3", "D4"),
        bassBar("E3", "E4"), bassBar("C3", "C4"), bassBar("G2", "G3"), bassBar("D3", "D4"),
        bassBar("C3", "C4"), bassBar("D3", "D4"), bassBar("G2", "G3"), bassBar("D3", "D4"),
        bassBar("E3", "E4"), bassBar("C3", "C4"), bassBar("G2", "G3"), bassBar("D3", "D4"),
        bassBar("E3", "E4"), bassBar("C3", "C4"), bassBar("D3", "D4"), bassBar("D3", "D4"),
    });
    // Off-beat chord stabs, third and fifth of each bar's chord.
    const auto stabs = [](std::initializer_list<const char*> pitches) {
      std::vector<Note> line;
      for (const char* p : pitches)
        for (int i = 0; i < 4; ++i) line.insert(line.end(), {{"-", 0.5f}, {p, 0.5f}});
      return line;
    };
    Track thirds{stabs({"B3", "F#4", "G4", "E4", "B3", "F#4", "E4", "F#4", "G4", "E4", "B3", "F#4", "E4", "F#4", "B3",
                        "F#4", "G4", "E4", "B3", "F#4", "G4", "E4", "F#4", "F#4"}),
                 Wave::Triangle, 0.1f, 0.5f, {0.004f, 0.12f, 0.3f, 0.05f}};
    Track fifths{stabs({"D4", "A4", "B4", "G4", "D4", "A4", "G4", "A4", "B4", "G4", "D4", "A4", "G4", "A4", "D4",
                        "A4", "B4", "G4", "D4", "A4", "B4", "G4", "A4", "A4"}),
                 Wave::Triangle, 0.08f, 0.5f, {0.004f, 0.12f, 0.3f, 0.05f}};

    Track lead{melody, Wave::Square, 0.2f, 0.25f, {0.004f, 0.08f, 0.6f, 0.03f}};
    Track harmony{melody, Wave::Square, 0.06f, 0.5f, {0.004f, 0.05f, 0.5f, 0.03f}};
    for (Note& n : harmony.notes)  // an octave down, doubling the lead to thicken it
      if (n.pitch != "-") n.pitch.back() = static_cast<char>(n.pitch.back() - 1);
    Track low{bass, Wave::Triangle, 0.5f, 0.5f, {0.003f, 0.08f, 0.5f, 0.03f}};
    Track hats{std::vector<Note>(8, Note{"C10", 0.5f}), Wave::Noise, 0.05f, 0.5f, {0.001f, 0.02f, 0.0f, 0.01f}};
    Track snare{{{"-", 1}, {"C8", 1}, {"-", 1}, {"C8", 1}}, Wave::Noise, 0.13f, 0.5f, {0.001f, 0.1f, 0.0f, 0.02f}};
    // Kicks on one and three: a quick falling sine, which a note of a fixed pitch can't make.
    Synth kick;
    kick.tone(Wave::Sine, 170, 0.12f).sweepTo(45).envelope({0.001f, 0.04f, 0.6f, 0.07f});
    Track kicks{{{"C2", 2}}, Wave::Sine, 0.5f};
    kicks.hit = kick.samples();
    return eng::Tune{"runMusic", kBpm, {lead, harmony, low, thirds, fifths, hats, snare, kicks}, kRunMusicGain};
  }();
  return tune;
}

eng::ClipPtr runMusic() {
  static const eng::ClipPtr clip = eng::streamedTune(runTune(), kRate);
  return clip;
}

void makeRunEffects() {
  for (auto make : {shield, gameOver, explosion, booster, enemyDeath, pickup, platformSound, shot, coin}) make();
}

}  // namespace game::art::sounds
