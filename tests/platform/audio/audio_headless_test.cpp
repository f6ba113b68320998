/*
 * Tests the audio class with no device attached, where time passes only through advance(). Clips
 * of known length are played, time is moved on by hand, and the voice numbers and the log are
 * checked. Real time plays no part, so the results do not depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio.h"

namespace {

eng::ClipPtr clipOf(const char* name, float seconds) {
  auto c = std::make_shared<eng::Clip>();
  c->name = name;
  // The length is seconds times the sample rate, so 0 seconds gives a clip with no samples.
  c->samples.assign(static_cast<std::size_t>(seconds * c->sampleRate), 0.25f);
  return c;
}

struct AudioHeadless : ::testing::Test {
  eng::Audio audio;
  eng::ClipPtr blip = clipOf("blip", 0.5f);
  eng::ClipPtr theme = clipOf("theme", 2.0f);
};

TEST_F(AudioHeadless, HasNoDevice) { EXPECT_FALSE(audio.deviceOpen()); }

TEST_F(AudioHeadless, RecordsEveryPlayWithItsClampedVolume) {
  // Out-of-range volumes are clamped: 2.5 becomes 1, -0.3 becomes 0, and NaN, which ordinary
  // comparisons let through, must also become 0.
  const struct {
    float asked;
    float logged;
    bool loop;
  } cases[] = {{0.5f, 0.5f, false}, {1.0f, 1.0f, true},  {0.0f, 0.0f, false},
               {2.5f, 1.0f, false}, {-0.3f, 0.0f, true}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, false}};
  for (const auto& c : cases) EXPECT_GE(audio.play(blip, c.asked, c.loop), 0);
  ASSERT_EQ(audio.log().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(audio.log()[i].clip, "blip");
    EXPECT_EQ(audio.log()[i].volume, cases[i].logged);
    EXPECT_EQ(audio.log()[i].loop, cases[i].loop);
  }
  audio.clearLog();
  EXPECT_TRUE(audio.log().empty());
}

TEST_F(AudioHeadless, SilentVolumeStillPlays) {
  const int v = audio.play(blip, 0, false);
  EXPECT_TRUE(audio.isPlaying(v));
}

TEST_F(AudioHeadless, NothingPlaysWithoutSound) {
  EXPECT_EQ(audio.play(nullptr, 1, false), -1);
  EXPECT_TRUE(audio.log().empty());

  // Unlike a null clip, an empty one is logged by name, yet it gets no voice even when looped.
  const int v = audio.play(clipOf("empty", 0), 1, true);
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(audio.isPlaying(v));
  ASSERT_EQ(audio.log().size(), 1u);
  EXPECT_EQ(audio.log()[0].clip, "empty");
}

TEST_F(AudioHeadless, AVoiceEndsWhenFramesCoverItsClip) {
  const int a = audio.play(blip, 1, false);
  const int b = audio.play(theme, 1, false);
  EXPECT_NE(a, b);
  audio.advance(0.3f);
  EXPECT_TRUE(audio.isPlaying(a));
  audio.advance(0.3f);
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  // 90 frames add 1.5 s to the 0.6 s already passed, which takes the 2 s theme past its end.
  for (int i = 0; i < 90; ++i) audio.advance(1.0f / 60);
  EXPECT_FALSE(audio.isPlaying(b));
}

TEST_F(AudioHeadless, ALoopPlaysUntilStopped) {
  const int v = audio.play(blip, 1, true);
  // Ten seconds, or twenty lengths of the 0.5 s clip.
  for (int i = 0; i < 600; ++i) audio.advance(1.0f / 60);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.stop(v);
  EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(AudioHeadless, StoppingOneVoiceLeavesTheOthers) {
  const int a = audio.play(blip, 1, false);
  const int b = audio.play(blip, 1, true);
  audio.stop(a);
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_TRUE(audio.isPlaying(b));
  // Stopping an ended voice, the -1 of a refused play or an unknown number must leave the other
  // voices alone.
  audio.stop(a);
  audio.stop(-1);
  audio.stop(12345);
  audio.setVolume(12345, 0.5f);
  EXPECT_TRUE(audio.isPlaying(b));
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(b));
}

TEST_F(AudioHeadless, BusyVoicesDropNewSoundsUntilOneEnds) {
  std::vector<int> voices;
  for (int i = 0; i < eng::Audio::kVoices; ++i) voices.push_back(audio.play(i == 0 ? blip : theme, 1, false));
  for (int v : voices) EXPECT_GE(v, 0);
  EXPECT_EQ(audio.play(theme, 1, false), -1);
  // The refused play is logged too, hence one more than the number of voices.
  EXPECT_EQ(audio.log().size(), static_cast<std::size_t>(eng::Audio::kVoices) + 1);

  // Long enough to end the 0.5 s blip in the first voice, but not the 2 s themes.
  audio.advance(1.0f);
  const int fresh = audio.play(theme, 1, false);
  EXPECT_GE(fresh, 0);
  EXPECT_TRUE(audio.isPlaying(fresh));
  // The old number must not read as playing, even though a new sound has started since.
  EXPECT_FALSE(audio.isPlaying(voices[0]));
}

}  // namespace
