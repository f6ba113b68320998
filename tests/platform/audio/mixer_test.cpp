#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/signal.h"
#include "platform/audio/synth.h"

namespace {

using eng::Mixer;

constexpr int kRate = Mixer::kRate;

eng::ClipPtr constant(float level, float seconds, int rate = kRate) {
  auto c = std::make_shared<eng::Clip>();
  c->name = "dc";
  c->sampleRate = rate;
  c->samples.assign(static_cast<std::size_t>(seconds * rate), level);
  return c;
}

std::vector<float> render(Mixer& m, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  m.render(out.data(), out.size());
  return out;
}

float biggestStep(const std::vector<float>& s) {
  float step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

TEST(Mixer, OneQuietSoundComesThroughAtTheMasterGainUntouched) {
  Mixer m(4);
  const eng::ClipPtr tone = eng::Synth().tone(eng::Wave::Sine, 440, 0.5f).gain(0.5f).build("tone");
  ASSERT_GE(m.play(tone, 0.8f, false), 0);
  const std::vector<float> out = render(m, 0.6f);
  // The limiter delays everything by the same few samples; find them and compare.
  const auto lag = static_cast<std::size_t>(Mixer::kLookaheadSeconds * kRate) - 1;
  float worst = 0;
  for (std::size_t i = 0; i + lag < tone->samples.size() - 400; ++i)
    worst = std::max(worst, std::abs(out[i + lag] - tone->samples[i] * 0.8f * Mixer::kMasterGain));
  EXPECT_LT(worst, 1e-5f);
  EXPECT_EQ(m.limitedSamples(), 0u);
}

TEST(Mixer, AnyPileOfLoudSoundsStaysUnderTheCeilingWithoutSteps) {
  // Square waves at full volume, several at once, starting at awkward moments: the sum
  // reaches many times full scale, and the output neither clips nor jumps.
  const struct {
    int voices;
    float hz;
  } cases[] = {{1, 110}, {2, 220}, {6, 330}, {16, 55}, {32, 440}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voices);
    Mixer m(32);
    const eng::ClipPtr loud = eng::Synth().tone(eng::Wave::Square, c.hz, 0.4f).envelope({0.0005f, 0, 1, 0.01f}).build("sq");
    std::vector<float> out;
    for (int v = 0; v < c.voices; ++v) {
      m.play(loud, 1, false);
      const std::vector<float> part = render(m, 0.013f);
      out.insert(out.end(), part.begin(), part.end());
    }
    const std::vector<float> tail = render(m, 0.5f);
    out.insert(out.end(), tail.begin(), tail.end());
    EXPECT_LE(audiotest::peak(out), Mixer::kCeiling + 1e-6f);
    // The gain moves smoothly: no sample-to-sample jump bigger than the waves' own edges
    // (band-limited, at these pitches well under half the range) would make.
    EXPECT_LT(biggestStep(out), 0.9f);
    if (c.voices >= 6) EXPECT_GT(m.limitedSamples(), 0u);
  }
}

TEST(Mixer, StoppingAndEndingFadeInsteadOfStepping) {
  // A clip that ends on full level, stopped half-way or left to run out.
  for (const bool stopEarly : {true, false}) {
    SCOPED_TRACE(stopEarly);
    Mixer m(2);
    const int slot = m.play(constant(0.8f, 0.2f), 1, false);
    std::vector<float> out = render(m, 0.1f);
    if (stopEarly) {
      m.stop(slot);
      EXPECT_FALSE(m.playing(slot));
    }
    const std::vector<float> rest = render(m, 0.2f);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_NEAR(out[kRate / 20], 0.8f * Mixer::kMasterGain, 1e-4f);
    // The clip starts on a jump of its own; from then on nothing steps.
    EXPECT_LT(biggestStep(std::vector<float>(out.begin() + kRate / 100, out.end())), 0.01f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_FALSE(m.playing(slot));
  }
}

TEST(Mixer, VolumeChangesGlide) {
  Mixer m(1);
  const int slot = m.play(constant(0.5f, 1.0f), 1, true);
  render(m, 0.05f);
  m.setVolume(slot, 0.0f);
  std::vector<float> out = render(m, 0.05f);
  EXPECT_LT(biggestStep(out), 0.01f);
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_TRUE(m.playing(slot));  // a voice at volume 0 still plays, and comes back
  m.setVolume(slot, 1.0f);
  out = render(m, 0.05f);
  EXPECT_NEAR(out.back(), 0.5f * Mixer::kMasterGain, 1e-4f);
}

TEST(Mixer, LoopsRunOnAndOneShotsEnd) {
  Mixer m(3);
  const int loop = m.play(constant(0.1f, 0.05f), 1, true);
  const int once = m.play(constant(0.1f, 0.05f), 1, false);
  m.skip(kRate);
  EXPECT_TRUE(m.playing(loop));
  EXPECT_FALSE(m.playing(once));
  const std::vector<float> out = render(m, 0.2f);
  EXPECT_NEAR(out.back(), 0.1f * Mixer::kMasterGain, 1e-4f);
}

TEST(Mixer, FullSlotsRefuseAndStoppedOnesAreReused) {
  Mixer m(2);
  const eng::ClipPtr c = constant(0.1f, 1.0f);
  const int a = m.play(c, 1, false);
  const int b = m.play(c, 1, false);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_EQ(m.play(c, 1, false), -1);
  m.stop(a);
  EXPECT_EQ(m.play(c, 1, false), a);  // still fading, but free for a new sound
  EXPECT_EQ(m.play(nullptr, 1, false), -1);
  EXPECT_EQ(m.play(constant(0.1f, 0), 1, false), -1);
  m.stop(-1);
  m.stop(7);
  m.setVolume(7, 1);
  EXPECT_FALSE(m.playing(7));
}

TEST(Mixer, ClipsOfAnotherRateKeepTheirLength) {
  Mixer m(1);
  const int slot = m.play(constant(0.2f, 0.5f, 22050), 1, false);
  m.skip(static_cast<std::size_t>(0.49f * kRate));
  EXPECT_TRUE(m.playing(slot));
  m.skip(static_cast<std::size_t>(0.02f * kRate));
  EXPECT_FALSE(m.playing(slot));
}

TEST(Mixer, ALoopShorterThanOneStepStaysInsideItsClip) {
  Mixer m(1);
  m.play(constant(0.3f, 1.0f / 96000, 96000), 1, true);  // one sample, read at more than two a step
  const std::vector<float> out = render(m, 0.01f);
  EXPECT_NEAR(out.back(), 0.3f * Mixer::kMasterGain, 1e-4f);
}

TEST(Mixer, EveryChannelGetsTheSameSignal) {
  Mixer m(1);
  m.play(eng::Synth().tone(eng::Wave::Sine, 300, 0.1f).build("s"), 1, false);
  std::vector<float> stereo(2 * 2000);
  m.render(stereo.data(), 2000, 2);
  for (std::size_t i = 0; i < 2000; ++i) ASSERT_EQ(stereo[2 * i], stereo[2 * i + 1]);
  EXPECT_GT(audiotest::peak(stereo), 0.1f);
}

}  // namespace
