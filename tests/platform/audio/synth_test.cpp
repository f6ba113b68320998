/*
 * Checks the synthesiser from single tones up to finished clips. Some tests pass a Tone to
 * eng::render and look at the bare waveform; others chain calls on Synth and take either the
 * samples or a built clip with its name, rate and limited peak. Frequencies are judged by counting
 * sign changes, two for a cycle, over a window where the pitch is known. Tests of pitch mostly use
 * a flat envelope, so that fades do not get in the way of the measurement.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>

#include "signal.h"

namespace {

using audiotest::crossingsPerSecond;
using audiotest::peak;
using eng::Envelope;
using eng::Synth;
using eng::Tone;
using eng::Wave;

constexpr int kRate = 44100;
// No attack, decay or release and a sustain level of 1, so the envelope leaves the wave at full
// level from first sample to last.
constexpr Envelope kFlat{0, 0, 1, 0};

Tone flatTone(Wave wave, float hz, float seconds) {
  Tone t;
  t.wave = wave;
  // Equal start and end frequencies mean that the pitch does not sweep.
  t.startHz = t.endHz = hz;
  t.seconds = seconds;
  t.envelope = kFlat;
  return t;
}

std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

TEST(SynthTone, EveryWaveHasTheRequestedLengthAndStaysBounded) {
  for (Wave w : {Wave::Square, Wave::Triangle, Wave::Sine, Wave::Saw, Wave::Noise}) {
    SCOPED_TRACE(static_cast<int>(w));
    // A gain of 3 drives the waves well past full scale, so the peak check below tests that build
    // brings them back under the ceiling.
    const eng::ClipPtr clip = Synth().tone(w, 330, 0.25f).gain(3).build("w");
    EXPECT_EQ(clip->samples.size(), at(0.25));
    EXPECT_NEAR(clip->seconds(), 0.25f, 1e-4f);
    EXPECT_TRUE(audiotest::allFinite(clip->samples));
    EXPECT_LE(peak(clip->samples), eng::kPeakCeiling);
    EXPECT_GT(peak(clip->samples), 0.5f);
  }
}

// The share of a one-second tone's energy that lies off its harmonics (and off 0 Hz): what
// harmonics past half the sample rate fold back as. `hz` whole, so each harmonic is one bin.
double inharmonicShare(const std::vector<float>& s, int hz) {
  // The signal must hold at least kRate samples and must not be all silence, since the total is
  // divided by at the end.
  double total = 0, harmonic = 0;
  for (int i = 0; i < kRate; ++i) total += double(s[i]) * s[i];
  // Stops below half the sample rate: at 2960 Hz the last harmonic counted is the 7th, at 20720
  // Hz, as the 8th would lie at 23680 Hz.
  for (int k = 0; k * hz < kRate / 2; ++k) {
    double re = 0, im = 0;
    for (int i = 0; i < kRate; ++i) {
      const double phase = 2 * std::numbers::pi * double(k) * hz * i / kRate;
      re += s[i] * std::cos(phase);
      im += s[i] * std::sin(phase);
    }
    // A real signal splits a harmonic's energy between a bin and its mirror image, so all but 0 Hz
    // count twice. Dividing by the number of samples puts the sum on the same scale as the total
    // taken over time.
    harmonic += (k == 0 ? 1.0 : 2.0) * (re * re + im * im) / kRate;
  }
  return 1 - harmonic / total;
}

TEST(SynthTone, HighNotesDoNotAlias) {
  // Left naive, these fold 2-7 % of their energy back as inharmonic fizz (the triangle 0.07 %).
  const struct {
    Wave wave;
    int hz;
    float duty;
    double most;
  } cases[] = {{Wave::Square, 2960, 0.5f, 0.002}, {Wave::Square, 1760, 0.25f, 0.01}, {Wave::Square, 880, 0.125f, 0.01},
               {Wave::Saw, 2489, 0.5f, 0.005},    {Wave::Triangle, 4186, 0.5f, 0.0001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hz);
    Tone t = flatTone(c.wave, static_cast<float>(c.hz), 1.0f);
    t.duty = c.duty;
    EXPECT_LT(inharmonicShare(eng::render(t, kRate), c.hz), c.most);
  }
}

TEST(SynthTone, PeriodicWavesCrossZeroTwicePerCycle) {
  const struct {
    Wave wave;
    float hz;
  } cases[] = {{Wave::Square, 440}, {Wave::Triangle, 440}, {Wave::Sine, 440}, {Wave::Saw, 440}, {Wave::Square, 1000},
               {Wave::Sine, 110}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wave));
    SCOPED_TRACE(c.hz);
    const auto s = eng::render(flatTone(c.wave, c.hz, 1.0f), kRate);
    EXPECT_NEAR(crossingsPerSecond(s, kRate), 2 * c.hz, 2 * c.hz * 0.01);
  }
}

TEST(SynthTone, NoiseIsBroadbandAndRepeatable) {
  const Tone t = flatTone(Wave::Noise, kRate, 0.5f);
  const auto a = eng::render(t, kRate);
  EXPECT_GT(crossingsPerSecond(a, kRate), 10000);
  EXPECT_LT(std::abs(std::accumulate(a.begin(), a.end(), 0.0) / a.size()), 0.05);
  // The same tone must give the same noise on every render, so the generator may carry no state
  // from one call to the next; a different seed must change it.
  EXPECT_EQ(a, eng::render(t, kRate));
  Tone other = t;
  other.seed = 99;
  EXPECT_NE(a, eng::render(other, kRate));
}

TEST(SynthTone, NoisePitchFollowsItsFrequency) {
  const auto low = eng::render(flatTone(Wave::Noise, 500, 1.0f), kRate);
  const auto high = eng::render(flatTone(Wave::Noise, 5000, 1.0f), kRate);
  EXPECT_LT(crossingsPerSecond(low, kRate), 600);
  // Ten times the frequency must bring more than four times the crossings; noise is random, so the
  // ratio is not held to exactly ten.
  EXPECT_GT(crossingsPerSecond(high, kRate), 4 * crossingsPerSecond(low, kRate));
}

TEST(SynthTone, DutySetsTheShareOfTheCycleSpentHigh) {
  for (float duty : {0.125f, 0.25f, 0.5f, 0.75f}) {
    SCOPED_TRACE(duty);
    // 441 Hz makes a cycle exactly 100 samples, so the tolerance of 0.01 is one sample in a cycle.
    Tone t = flatTone(Wave::Square, 441, 1.0f);
    t.duty = duty;
    const auto s = eng::render(t, kRate);
    const auto high = std::count_if(s.begin(), s.end(), [](float v) { return v > 0; });
    EXPECT_NEAR(static_cast<double>(high) / s.size(), duty, 0.01);
  }
}

TEST(SynthTone, SweepCurveDecidesThePitchHalfwayThrough) {
  const struct {
    eng::Sweep curve;
    double midHz;
  } cases[] = {{eng::Sweep::Exponential, 440}, {eng::Sweep::Linear, 550}};
  // From 220 to 880 Hz the exponential sweep passes the geometric mean, 440 Hz, at half time, and
  // the linear one the plain average, 550 Hz. Both must still start and end on the same pitches.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.midHz);
    const auto s = Synth().tone(Wave::Sine, 220, 2.0f).sweepTo(880, c.curve).envelope(kFlat).samples();
    EXPECT_NEAR(crossingsPerSecond(s, kRate, at(0.95), at(1.05)), 2 * c.midHz, 2 * c.midHz * 0.03);
    EXPECT_NEAR(crossingsPerSecond(s, kRate, 0, at(0.05)), 2 * 220, 2 * 220 * 0.05);
    EXPECT_NEAR(crossingsPerSecond(s, kRate, at(1.95), at(2.0)), 2 * 880, 2 * 880 * 0.05);
  }
}

TEST(SynthTone, ArpeggioStepsThroughItsIntervals) {
  // The intervals are semitones above 220 Hz, held for 0.2 s each: 12 doubles it to 440 Hz, and 7
  // gives 220 * 2^(7/12), about 329.6 Hz.
  const auto s = Synth().tone(Wave::Square, 220, 0.6f).arpeggio({0, 12, 7}, 0.2f).envelope(kFlat).samples();
  EXPECT_NEAR(crossingsPerSecond(s, kRate, 0, at(0.2)), 2 * 220, 10);
  EXPECT_NEAR(crossingsPerSecond(s, kRate, at(0.2), at(0.4)), 2 * 440, 10);
  EXPECT_NEAR(crossingsPerSecond(s, kRate, at(0.4), at(0.6)), 2 * 329.6, 10);
}

TEST(SynthTone, VibratoWobblesAroundTheBasePitch) {
  const auto s = Synth().tone(Wave::Sine, 1000, 1.0f).vibrato(4, 1).envelope(kFlat).samples();
  double lowest = 1e9, highest = 0;
  // A window of 0.05 s holds about 100 crossings at 1000 Hz. One crossing more or less shifts the
  // reading by 10 Hz, well inside the 30 Hz that the extremes must exceed.
  for (double w = 0; w + 0.05 <= 1.0; w += 0.05) {
    const double rate = crossingsPerSecond(s, kRate, at(w), at(w + 0.05)) / 2;
    lowest = std::min(lowest, rate);
    highest = std::max(highest, rate);
  }
  EXPECT_GT(highest, 1030);
  EXPECT_LT(lowest, 970);
  EXPECT_NEAR(crossingsPerSecond(s, kRate) / 2, 1000, 15);
}

TEST(SynthEnvelope, FadesInHoldsTheSustainAndFadesOut) {
  const auto s = Synth().tone(Wave::Square, 440, 0.5f).envelope({0.05f, 0.05f, 0.5f, 0.1f}).samples();
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
  // After 0.02 s of a 0.05 s attack a straight ramp stands at 0.4. The later windows take in the
  // peak at 0.05 s, the sustain between 0.1 and 0.4 s, and the end of the release.
  EXPECT_LT(peak(s, 0, at(0.02)), 0.45f);
  EXPECT_GT(peak(s, at(0.045), at(0.055)), 0.9f);
  EXPECT_NEAR(peak(s, at(0.15), at(0.35)), 0.5f, 0.01f);
  EXPECT_LT(peak(s, at(0.48), at(0.5)), 0.15f);
}

TEST(SynthBuild, TonesAndRestsFollowOneAnother) {
  const auto s = Synth().tone(Wave::Square, 440, 0.1f).rest(0.05f).tone(Wave::Saw, 880, 0.2f).samples();
  // The parts are cut to whole samples one by one and then added: 4410 + 2205 + 8820 = 15435.
  ASSERT_EQ(s.size(), at(0.1) + at(0.05) + at(0.2));
  EXPECT_GT(peak(s, 0, at(0.1)), 0.5f);
  EXPECT_EQ(peak(s, at(0.1), at(0.15)), 0.0f);
  EXPECT_NEAR(crossingsPerSecond(s, kRate, at(0.16), at(0.34)), 2 * 880, 30);
}

TEST(SynthBuild, LayersMixInAtTheirOffsetAndExtendTheSound) {
  Synth hit;
  hit.tone(Wave::Noise, kRate, 0.2f);
  const auto s = Synth().tone(Wave::Sine, 440, 0.3f).layer(hit, 0.25f, 0.5f).samples();
  // The layer starts at 0.25 s and lasts 0.2 s, so it carries the sound to 0.45 s, past the sine's
  // own end at 0.3 s. The first window below lies before the layer and the second after the sine,
  // so they hear one sound apiece.
  EXPECT_EQ(s.size(), at(0.25) + at(0.2));
  EXPECT_NEAR(crossingsPerSecond(s, kRate, at(0.02), at(0.23)), 2 * 440, 10);
  EXPECT_GT(crossingsPerSecond(s, kRate, at(0.31), at(0.44)), 8000);
}

TEST(SynthBuild, LoudMixesAreLimitedAndQuietSoundsKeepTheirLevel) {
  Synth loud;
  loud.tone(Wave::Square, 220, 0.2f);
  // Three equal square waves in step add up to about three times full scale, which build must
  // bring down to the ceiling. The quiet tone below must not be raised to it.
  const auto limited = Synth().tone(Wave::Square, 220, 0.2f).layer(loud).layer(loud).build("loud");
  EXPECT_NEAR(peak(limited->samples), eng::kPeakCeiling, 1e-4f);

  const auto quiet = Synth().tone(Wave::Square, 220, 0.2f).gain(0.3f).build("quiet");
  EXPECT_NEAR(peak(quiet->samples), 0.3f, 1e-4f);
  EXPECT_EQ(quiet->name, "quiet");
  EXPECT_EQ(quiet->sampleRate, kRate);
}

TEST(SynthBuild, OtherSampleRatesKeepLengthAndPitch) {
  const auto clip = Synth(22050).tone(Wave::Square, 440, 0.5f).envelope(kFlat).build("low");
  EXPECT_EQ(clip->sampleRate, 22050);
  // Half a second at 22050 samples a second; the crossings must be counted at that rate too, or
  // the pitch would read double.
  EXPECT_EQ(clip->samples.size(), 11025u);
  EXPECT_NEAR(crossingsPerSecond(clip->samples, 22050), 880, 10);
}

}  // namespace
