/*
 * Checks that note names turn into frequencies and that lists of notes, with lengths in beats,
 * turn into clips of the right length, pitch and level. The clips come from eng::sequence, with
 * one melody and an optional bass, or from eng::music, which takes whole tracks. Pitch is measured
 * by counting sign changes over a stretch of samples, so the expected figures are twice the
 * frequency in hertz. The stretches stay clear of the places where notes meet, because fades and
 * neighbouring notes would disturb the count.
 */
#include "platform/audio/sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "signal.h"

namespace {

using audiotest::crossingsPerSecond;
using audiotest::peak;
using eng::Note;
using eng::Wave;

constexpr int kRate = 44100;

std::size_t at(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

TEST(SynthNotes, PitchNamesGiveEqualTemperedFrequencies) {
  const struct {
    const char* name;
    float hz;
  } cases[] = {{"A4", 440.0f},   {"A5", 880.0f},    {"A3", 220.0f},  {"C4", 261.63f}, {"C5", 523.25f},
               {"F#4", 369.99f}, {"Gb4", 369.99f},  {"Bb3", 233.08f}, {"E2", 82.41f}, {"B0", 30.87f},
               {"C-1", 8.1758f},   {"G9", 12543.85f}, {"-", 0.0f},     {"", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixed 1e-3 keeps some tolerance for the rests, whose expected frequency of 0 makes the
    // relative part vanish.
    EXPECT_NEAR(eng::noteHz(c.name), c.hz, c.hz * 1e-4f + 1e-3f);
  }
}

TEST(SynthNotes, MalformedNamesAreRejected) {
  for (const char* bad : {"H4", "C", "C#", "c4", "A4x", "4", "A 4", "Cb+4"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(eng::noteHz(bad), std::invalid_argument);
  }
}

TEST(SynthSequence, LengthFollowsTheBeatsAndTempo) {
  const struct {
    float bpm;
    std::vector<Note> notes;
    double seconds;
  } cases[] = {
      {120, {{"C5", 1}, {"E5", 1}, {"G5", 2}}, 2.0},
      {60, {{"C5", 0.5}, {"-", 0.5}, {"C5", 0.25}}, 1.25},
      {150, {{"A4", 0.5}, {"A4", 0.5}, {"A4", 0.5}, {"A4", 0.5}}, 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const auto clip = eng::sequence("tune", c.bpm, c.notes, Wave::Square);
    EXPECT_EQ(clip->name, "tune");
    EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(std::lround(c.seconds * kRate)));
    EXPECT_LE(peak(clip->samples), eng::kPeakCeiling);
    EXPECT_TRUE(audiotest::allFinite(clip->samples));
  }
}

TEST(SynthSequence, EachNoteSoundsAtItsPitchAndRestsAreSilent) {
  const auto clip = eng::sequence("tune", 60, {{"A4", 1}, {"-", 1}, {"A5", 1}}, Wave::Square);
  const auto& s = clip->samples;
  EXPECT_NEAR(crossingsPerSecond(s, kRate, at(0.1), at(0.9)), 880, 10);
  EXPECT_EQ(peak(s, at(1.0), at(2.0)), 0.0f);
  EXPECT_NEAR(crossingsPerSecond(s, kRate, at(2.1), at(2.9)), 1760, 10);
}

TEST(SynthSequence, LoopsWithoutAClick) {
  const auto clip = eng::sequence("loop", 140, {{"C5", 1}, {"E5", 1}, {"G5", 1}, {"C6", 1}}, Wave::Square,
                                  {{"C3", 2}, {"G2", 2}});
  const auto& s = clip->samples;
  // A loop joins the last sample to the first, so with both under 0.02 the jump at the seam stays
  // below 0.04.
  EXPECT_LT(std::abs(s.front()), 0.02f);
  EXPECT_LT(std::abs(s.back()), 0.02f);
}

TEST(SynthSequence, AShortBassLineRepeatsUnderTheMelody) {
  // The melody sets the length of 4 beats and rests from beat 1 on, so what sounds there is the
  // one-beat bass coming round again: A2 is 110 Hz, hence 220 crossings a second.
  const auto clip = eng::sequence("tune", 60, {{"C6", 1}, {"-", 3}}, Wave::Square, {{"A2", 1}});
  const auto& s = clip->samples;
  ASSERT_EQ(s.size(), at(4.0));
  for (int beat = 1; beat < 4; ++beat) {
    SCOPED_TRACE(beat);
    EXPECT_GT(peak(s, at(beat + 0.2), at(beat + 0.8)), 0.1f);
    EXPECT_NEAR(crossingsPerSecond(s, kRate, at(beat + 0.1), at(beat + 0.9)), 220, 5);
  }
}

TEST(SynthSequence, TracksMixTogetherWithinTheCeiling) {
  eng::Track lead{{{"E5", 2}}, Wave::Square, 1.0f};
  eng::Track pad{{{"C4", 2}}, Wave::Saw, 1.0f};
  eng::Track drums{{{"C7", 0.5}, {"-", 0.5}}, Wave::Noise, 1.0f};
  const auto clip = eng::music("mix", 120, {lead, pad, drums});
  const auto& s = clip->samples;
  EXPECT_EQ(s.size(), at(1.0));
  EXPECT_NEAR(peak(s), eng::kPeakCeiling, 1e-4f);
  // At 120 beats a minute the noise sounds for 0.25 s and rests for 0.25 s, so the first window
  // has it and the second does not.
  EXPECT_GT(crossingsPerSecond(s, kRate, at(0.05), at(0.2)), crossingsPerSecond(s, kRate, at(0.3), at(0.45)));
}

}  // namespace
