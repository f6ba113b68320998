/*
 * Runs the audio class on a real SDL mixer device. The tests cover opening, closing and reopening
 * it, a second instance while the first holds the device, and running out of voices. The last one
 * counts the process's sound threads through /proc to see whether the device is really released
 * while quiet or minimised. Threads start and stop asynchronously, so that count is polled rather
 * than read once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <chrono>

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
  // The looping voice is still held, so this play must get a different number.
  const int again = audio.play(clip, 0.5f, false);
  EXPECT_GE(again, 0);
  EXPECT_NE(again, v);
  audio.stop(v);
  EXPECT_FALSE(audio.isPlaying(v));

  ASSERT_EQ(audio.log().size(), 2u);
  EXPECT_EQ(audio.log()[0].clip, "beep");
  // The log keeps the volume at the time of the play, clamped from 3.0 to 1.0; the later setVolume
  // to 0.2 does not alter it.
  EXPECT_EQ(audio.log()[0].volume, 1.0f);
  EXPECT_TRUE(audio.log()[0].loop);
  EXPECT_EQ(audio.log()[1].volume, 0.5f);
}

TEST(AudioDevice, ReopensAfterClosing) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Destroyed at the end of each round, which has to free the device for the next one.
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
  // Without a device, a play still gets a voice and a log entry.
  EXPECT_GE(second.play(beep(), 1, false), 0);
  EXPECT_EQ(second.log().size(), 1u);
}

TEST(AudioDevice, BusyChannelsDropNewSounds) {
  eng::Audio audio;
  audio.attachDevice(eng::MixerDevice::open());
  ASSERT_TRUE(audio.deviceOpen());
  const eng::ClipPtr clip = beep();
  std::vector<int> voices;
  // Looped, so that no voice can end by itself and free a place before the refusal is checked.
  for (int i = 0; i < eng::Audio::kVoices; ++i) voices.push_back(audio.play(clip, 1, true));
  for (int v : voices) EXPECT_TRUE(audio.isPlaying(v));
  EXPECT_EQ(audio.play(clip, 1, true), -1);
  audio.stopAll();
  for (int v : voices) EXPECT_FALSE(audio.isPlaying(v));
  EXPECT_GE(audio.play(clip, 1, true), 0);
}

// The sound card's threads of this process (SDL names them "SDLAudio…", from inside the
// new thread, so a moment after it starts).
int soundThreadsNow() {
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    n += name.rfind("SDLAudio", 0) == 0 ? 1 : 0;
  }
  return n;
}
// Polls up to 200 times, 10 ms apart, so about two seconds at most. It returns the last count
// either way, so a failed check shows the actual number.
int soundThreads(int expected) {
  int n = soundThreadsNow();
  for (int i = 0; i < 200 && n != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    n = soundThreadsNow();
  }
  return n;
}

// Minimised, or with nothing to be heard (music and effects off), the device is let go and
// its thread with it, until both are over; what was playing plays on.
TEST(AudioDevice, ADeviceQuietOrMinimisedLetsItsThreadGoUntilBothAreOver) {
  if (!std::filesystem::exists("/proc/self/task")) GTEST_SKIP() << "no /proc here";
  eng::Audio audio;
  audio.attachDevice(eng::MixerDevice::open());
  ASSERT_TRUE(audio.deviceOpen());
  const int v = audio.play(beep(), 1, true);
  ASSERT_EQ(soundThreads(1), 1);
  struct Step {
    bool quiet, minimised;
    int threads;
  };
  // Each condition is switched on first and off first in turn; the thread may return only when
  // both are false, as in the fourth and eighth steps.
  for (const Step& s : {Step{true, false, 0}, Step{true, true, 0}, Step{false, true, 0}, Step{false, false, 1},
                        Step{false, true, 0}, Step{true, true, 0}, Step{true, false, 0}, Step{false, false, 1}}) {
    SCOPED_TRACE(testing::Message() << "quiet " << s.quiet << ", minimised " << s.minimised);
    audio.setQuiet(s.quiet);
    audio.suspend(s.minimised);
    EXPECT_EQ(soundThreads(s.threads), s.threads);
    // The looping voice counts as playing even while no thread exists to mix it.
    EXPECT_TRUE(audio.isPlaying(v));
  }
}

}  // namespace
