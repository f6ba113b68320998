// What the player hears: the start menu and a run played by the bot, recorded from the
// mixer as the sound card would have had it, and the game's clips through the mixer alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "game/art/sounds.h"
#include "game/scenes/scene_list.h"
#include "platform/audio/audio.h"
#include "platform/audio/loudness.h"
#include "platform/audio/mixer.h"
#include "platform/audio/signal.h"
#include "platform/audio/tune.h"
#include "platform/audio/wav.h"
#include "support/test_engine.h"

namespace {

namespace sounds = game::art::sounds;
constexpr int kRate = eng::Mixer::kRate;

struct Recording {
  std::vector<float> samples;
  std::uint64_t limited = 0;
};

// ALTURA_MIX_WAV=DIR keeps each recording as DIR/NAME.wav, to be listened to.
void keep(const std::string& name, const std::vector<float>& s) {
  const char* dir = std::getenv("ALTURA_MIX_WAV");
  if (!dir || !*dir) return;
  eng::Clip clip;
  clip.name = name;
  clip.sampleRate = kRate;
  clip.samples = s;
  const std::vector<std::uint8_t> bytes = eng::encodeWav(clip);
  std::ofstream(std::string(dir) + "/" + name + ".wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// `seconds` of a scene at 60 frames a second; in the run the bot plays and restarts.
Recording record(const char* scene, float seconds) {
  testsupport::TestEngine t(3);
  eng::Engine& e = t.engine;
  game::registerScenes(e, {});
  e.audio().recordMix(true);
  e.loadSceneNow(scene);
  const bool run = std::string(scene) == "Jogo";
  app::Autoplay bot(e);
  const int frames = static_cast<int>(seconds * 60);
  for (int frame = 0; frame < frames; ++frame) {
    if (run) bot.beforeFrame();
    e.runFrame(1.0f / 60);
    if (run && frame % 1500 == 1499) e.scenes().load("Jogo");  // a restart now and then
  }
  Recording r{e.audio().takeRecording(), e.audio().limitedSamples()};
  keep(scene, r.samples);
  return r;
}

const Recording& menu() {
  static const Recording r = record("Menu", 40);
  return r;
}

const Recording& run() {
  static const Recording r = record("Jogo", 60);
  return r;
}

TEST(SoundMix, NeitherSceneClipsAndTheLimiterRarelyActs) {
  for (const auto& [name, rec] : {std::pair{"menu", &menu()}, std::pair{"run", &run()}}) {
    SCOPED_TRACE(name);
    ASSERT_GT(rec->samples.size(), static_cast<std::size_t>(30 * kRate));
    EXPECT_LE(audiotest::peak(rec->samples), eng::Mixer::kCeiling + 1e-6f);
    EXPECT_EQ(audiotest::clippedSamples(rec->samples), 0u);
    // Headroom: the mix is brought down by the limiter for under 1 % of the time.
    EXPECT_LT(double(rec->limited), 0.01 * double(rec->samples.size())) << rec->limited;
  }
}

TEST(SoundMix, TheRunIsAboutAsLoudAsTheMenu) {
  const float m = eng::integratedLoudness(menu().samples, kRate);
  const float r = eng::integratedLoudness(run().samples, kRate);
  std::printf("loudness: menu %.1f LUFS, run %.1f LUFS\n", m, r);
  EXPECT_GT(m, -40.0f);
  EXPECT_NEAR(r, m, 2.0f);
}

TEST(SoundMix, TheTopOctaveIsQuieterThanTheOneBelow) {
  // Band-limited oscillators and a speaker's gentle treble: the 12-22 kHz band carries well
  // under the energy of 8-12 kHz, where aliasing would have filled it with fizz.
  for (const auto& [name, rec] : {std::pair{"menu", &menu()}, std::pair{"run", &run()}}) {
    SCOPED_TRACE(name);
    const double mid = audiotest::bandEnergy(rec->samples, kRate, 8000, 12000);
    const double top = audiotest::bandEnergy(rec->samples, kRate, 12000, 22050);
    std::printf("%s: 12-22 kHz is %.1f dB against 8-12 kHz\n", name, 10 * std::log10(top / mid));
    EXPECT_LT(top, 0.5 * mid);
  }
}

TEST(SoundMix, ARecordedStreamedTuneIsTheWholeTuneThroughTheMixer) {
  // The tunes are made as they play; a recording of one, frame by frame as the game records,
  // once round and over the seam, is exactly what the mixer makes of the tune made whole: the
  // recordings above measure the music the player hears.
  testsupport::TestEngine t(3);
  eng::Audio& audio = t.engine.audio();
  audio.recordMix(true);
  const eng::ClipPtr tune = sounds::runMusic();
  ASSERT_GE(audio.play(tune, 0.5f, true), 0);
  const int frames = static_cast<int>((tune->seconds() + 2) * 60);
  for (int frame = 0; frame < frames; ++frame) audio.advance(1.0f / 60);
  const std::vector<float> heard = audio.takeRecording();

  auto whole = std::make_shared<eng::Clip>();
  whole->name = "runMusic";
  whole->samples = eng::wholeTune(sounds::runTune());
  eng::Mixer mixer(eng::Audio::kVoices);
  mixer.play(whole, 0.5f, true);
  std::vector<float> expected(heard.size());
  mixer.render(expected.data(), expected.size());
  ASSERT_GT(heard.size(), tune->frames());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) differ += heard[i] != expected[i];
  EXPECT_EQ(differ, 0u);
}

struct Effect {
  const char* name;
  eng::ClipPtr (*make)();
};
const Effect kEffects[] = {
    {"booster", sounds::booster}, {"shot", sounds::shot},         {"enemyDeath", sounds::enemyDeath},
    {"coin", sounds::coin},       {"explosion", sounds::explosion}, {"platformSound", sounds::platformSound},
    {"pickup", sounds::pickup},   {"button", sounds::button},     {"gameOver", sounds::gameOver},
};

TEST(SoundMix, EveryEffectAtOnceOverTheRunTuneStaysUnderTheCeiling) {
  eng::Mixer mixer(eng::Audio::kVoices);
  mixer.play(sounds::runMusic(), 0.5f, true);
  std::vector<float> out(kRate);
  mixer.render(out.data(), kRate / 5);
  for (const Effect& e : kEffects) mixer.play(e.make(), 1, false);
  mixer.render(out.data() + kRate / 5, out.size() - kRate / 5);
  EXPECT_LE(audiotest::peak(out), eng::Mixer::kCeiling + 1e-6f);
  EXPECT_EQ(audiotest::clippedSamples(out), 0u);
  float step = 0;
  for (std::size_t i = 1; i < out.size(); ++i) step = std::max(step, std::abs(out[i] - out[i - 1]));
  EXPECT_LT(step, 0.5f);  // the limiter turns the gain down smoothly, never with a jump
}

TEST(SoundMix, EveryEffectEndsInSilence) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.name);
    eng::Mixer mixer(1);
    const eng::ClipPtr clip = e.make();
    mixer.play(clip, 1, false);
    std::vector<float> out(clip->samples.size() + kRate / 20);
    mixer.render(out.data(), out.size());
    // The last few milliseconds of the sound, and what follows it.
    const std::size_t end = clip->samples.size() + static_cast<std::size_t>(eng::Mixer::kLookaheadSeconds * kRate);
    const std::size_t from = end - static_cast<std::size_t>(0.003 * kRate);
    float step = 0;
    for (std::size_t i = from; i < out.size(); ++i) step = std::max(step, std::abs(out[i] - out[i - 1]));
    EXPECT_LT(step, 0.01f);
    EXPECT_LT(audiotest::peak(out, end - 20, end), 0.005f);
    EXPECT_EQ(audiotest::peak(out, end), 0.0f);
  }
}

}  // namespace
