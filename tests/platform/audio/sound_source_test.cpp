/*
 * Checks when a SoundSource component starts, restarts and silences its clip as its object is
 * spawned, hidden, shown and destroyed. Sources are spawned into a test engine, and the tests look
 * at them from two sides: isPlaying tells whether the source sounds now, while the audio log
 * counts the plays that were started and keeps their clip, volume and loop flag. Time passes
 * through t.frames, so a clip runs out after a known number of frames.
 */
#include "platform/audio/sound_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/synth.h"
#include "support/test_engine.h"

namespace {

using eng::SoundSource;

struct SoundSourceTest : ::testing::Test {
  // Declared first because e and audio refer into it, and members are initialised in the order of
  // their declaration.
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  eng::Audio& audio = e.audio();
  eng::ClipPtr hum = eng::Synth().tone(eng::Wave::Triangle, 220, 0.5f).build("hum");

  // Spawned, so the values are set before the source is created.
  SoundSource& spawnSource(bool playOnStart, bool loop, float volume = 1, bool hidden = false) {
    // The lambda holds the arguments by reference, which is sound here because the template is
    // used before this function returns.
    eng::Template tmpl{"speaker", [&](eng::GameObject& o) {
                         auto& s = o.addComponent<SoundSource>();
                         s.clip = hum;
                         s.playOnStart = playOnStart;
                         s.loop = loop;
                         s.volume = volume;
                         if (hidden) o.setActive(false);
                       }};
    return *e.spawn(tmpl, {0, 0, 0})->getComponent<SoundSource>();
  }
};

TEST_F(SoundSourceTest, PlaysOnCreationOnlyWhenAskedTo) {
  const SoundSource& quiet = spawnSource(false, false);
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_TRUE(audio.log().empty());

  const SoundSource& eager = spawnSource(true, true, 0.4f);
  EXPECT_TRUE(eager.isPlaying());
  ASSERT_EQ(audio.log().size(), 1u);
  EXPECT_EQ(audio.log()[0].clip, "hum");
  EXPECT_FLOAT_EQ(audio.log()[0].volume, 0.4f);
  EXPECT_TRUE(audio.log()[0].loop);
}

TEST_F(SoundSourceTest, PlayStopAndTheClipRunningOut) {
  SoundSource& s = spawnSource(false, false);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());

  s.play();
  // 20 frames of 1/60 s are 0.33 s, inside the 0.5 s clip; the next 20 reach 0.67 s, past its end.
  t.frames(20, 1.0f / 60);
  EXPECT_TRUE(s.isPlaying());
  t.frames(20, 1.0f / 60);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, PlayingAgainRestartsInsteadOfLayering) {
  SoundSource& s = spawnSource(false, false);
  s.play();
  t.frames(20, 1.0f / 60);
  // Restarted after 0.33 s, the clip is again 0.33 s in after the next 20 frames. Without the
  // restart it would have ended at 0.5 s.
  s.play();
  t.frames(20, 1.0f / 60);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio.log().size(), 2u);
}

TEST_F(SoundSourceTest, VolumeIsKeptAndUsedForTheNextPlay) {
  SoundSource& s = spawnSource(true, true);
  s.setVolume(0.25f);
  EXPECT_FLOAT_EQ(s.getVolume(), 0.25f);
  EXPECT_TRUE(s.isPlaying());
  s.play();
  // Two entries are the play on spawning and the one just above, so setVolume itself started
  // nothing.
  ASSERT_EQ(audio.log().size(), 2u);
  EXPECT_FLOAT_EQ(audio.log()[1].volume, 0.25f);
}

TEST_F(SoundSourceTest, HidingSilencesAndShowingAgainReplaysOnlyWithPlayOnStart) {
  const struct {
    bool playOnStart;
    bool playingAfterShow;
    std::size_t plays;
  } cases[] = {{true, true, 2}, {false, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playOnStart);
    // Both cases share one fixture, so the entries of the case before must go before plays are
    // counted.
    audio.clearLog();
    SoundSource& s = spawnSource(c.playOnStart, true);
    if (!c.playOnStart) s.play();
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    EXPECT_EQ(s.isPlaying(), c.playingAfterShow);
    EXPECT_EQ(audio.log().size(), c.plays);
  }
}

TEST_F(SoundSourceTest, HidingTheParentSilencesTheChild) {
  eng::GameObject& parent = e.createObject("parent");
  SoundSource& s = spawnSource(true, true);
  s.gameObject().setParent(&parent);
  parent.setActive(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, FirstShowingOfAHiddenSpawnPlaysOnce) {
  SoundSource& s = spawnSource(true, true, 1, true);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(audio.log().empty());
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio.log().size(), 1u);
}

TEST_F(SoundSourceTest, DestroyingFreesItsVoice) {
  spawnSource(true, true);
  const int bystander = audio.play(hum, 1, true);
  e.destroy(e.find("speaker(Clone)"));
  t.frames(1);
  EXPECT_TRUE(audio.isPlaying(bystander));
  // The bystander holds one voice, so kVoices - 1 more must fit. They loop, so none frees its
  // voice by ending, and a voice kept by the destroyed source would make the last play fail.
  for (int i = 1; i < eng::Audio::kVoices; ++i) EXPECT_GE(audio.play(hum, 1, true), 0) << i;
}

TEST_F(SoundSourceTest, WithoutAClipNothingPlays) {
  eng::GameObject& o = e.createObject("mute");
  SoundSource& s = o.addComponent<SoundSource>();
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(audio.log().empty());
}

}  // namespace
