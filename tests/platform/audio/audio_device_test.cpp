#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/synth.h"
#include "platform/sdl/mixer_device.h"

namespace {

eng::ClipPtr beep() { return eng::Synth().tone(eng::Wave::Square, 660, 0.2f).build("beep"); }

// SDL audio on the dummy driver (or the fallback to it): real mixing, no sound card.
TEST(AudioDevice, OpensPlaysAndRecords) {
  eng::Audio audio;
  audio.attachDevice(eng::MixerDevice::open());
  ASSERT_TRUE(audio.deviceOpen());
  const eng::ClipPtr clip = beep();
  const int v = audio.play(clip, 3.0f, true);
  ASSERT_GE(v, 0);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.setVolume(v, 0.2f);
  EXPECT_TRUE(audio.isPlaying(v));
  const int again = audio.play(clip, 0.5f, false);
  EXPECT_GE(again, 0);
  EXPECT_NE(again, v);
  audio.stop(v);
  EXPECT_FALSE(audio.isPlaying(v));

  ASSERT_EQ(audio.log().size(), 2u);
  EXPECT_EQ(audio.log()[0].clip, "beep");
  EXPECT_EQ(audio.log()[0].volume, 1.0f);
  EXPECT_TRUE(audio.log()[0].loop);
  EXPECT_EQ(audio.log()[1].volume, 0.5f);
}

TEST(AudioDevice, ReopensAfterClosing) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    eng::Audio audio;
  audio.attachDevice(eng::MixerDevice::open());
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_GE(audio.play(beep(), 1, false), 0);
  }
}

TEST(AudioDevice, ASecondInstanceRecordsOnly) {
  eng::Audio first;
  first.attachDevice(eng::MixerDevice::open());
  eng::Audio second;
  second.attachDevice(eng::MixerDevice::open());
  EXPECT_TRUE(first.deviceOpen());
  EXPECT_FALSE(second.deviceOpen());
  EXPECT_GE(second.play(beep(), 1, false), 0);
  EXPECT_EQ(second.log().size(), 1u);
}

TEST(AudioDevice, BusyChannelsDropNewSounds) {
  eng::Audio audio;
  audio.attachDevice(eng::MixerDevice::open());
  ASSERT_TRUE(audio.deviceOpen());
  const eng::ClipPtr clip = beep();
  std::vector<int> voices;
  for (int i = 0; i < eng::Audio::kVoices; ++i) voices.push_back(audio.play(clip, 1, true));
  for (int v : voices) EXPECT_TRUE(audio.isPlaying(v));
  EXPECT_EQ(audio.play(clip, 1, true), -1);
  audio.stopAll();
  for (int v : voices) EXPECT_FALSE(audio.isPlaying(v));
  EXPECT_GE(audio.play(clip, 1, true), 0);
}

}  // namespace
