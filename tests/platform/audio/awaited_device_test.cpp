// A sound device that comes after the game has started (a browser page opens it on the
// player's first tap): what was started before it plays through it from its beginning.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_device.h"
#include "platform/audio/synth.h"
#include "platform/audio/tune.h"
#include "platform/core/backends.h"
#include "platform/core/engine.h"

namespace {

// The sound card: the test renders the mixer itself, as the card's callback would.
struct Card : eng::SoundDevice {
  eng::Mixer* mixer = nullptr;
  bool suspended = false;
  std::mutex mutex;
  void start(eng::Mixer& m) override { mixer = &m; }
  void lock() override { mutex.lock(); }
  void unlock() override { mutex.unlock(); }
  void suspend(bool on) override { suspended = on; }

  std::vector<float> render(std::size_t frames) {
    std::vector<float> out(frames);
    const std::lock_guard<std::mutex> lock(mutex);
    mixer->render(out.data(), out.size());
    return out;
  }
  // The first `count` samples that are not silence, or fewer if they take too long (the
  // tune is made beside the card, on a thread of its own where there are threads).
  std::vector<float> hear(std::size_t count) {
    std::vector<float> heard;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (heard.size() < count && std::chrono::steady_clock::now() < giveUp) {
      for (float v : render(1024))
        if (v != 0.0f && heard.size() < count) heard.push_back(v);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return heard;
  }
};

eng::Tune smallTune() {
  const eng::Track lead{{{"C5", 1}, {"-", 0.5f}, {"E5", 1.5f}, {"G5", 1}}, eng::Wave::Square, 0.3f, 0.25f,
                        {0.01f, 0.1f, 0.6f, 0.05f}};
  const eng::Track bass{{{"C3", 1}}, eng::Wave::Triangle, 0.4f};
  return {"t", 150, {lead, bass}, 0.8f};
}

TEST(AwaitedDevice, WhatStartedBeforeTheDevicePlaysThroughItFromItsBeginning) {
  const eng::Tune tune = smallTune();
  const std::vector<float> whole = eng::wholeTune(tune);
  const eng::ClipPtr effect = eng::Synth().tone(eng::Wave::Square, 660, 0.2f).build("beep");
  const struct Case {
    const char* name;
    bool awaited;       // the device was awaited, rather than attached to a headless mixer
    bool stopTheTune;   // the tune is stopped before the device comes
    bool tunePlays;     // on the device
    bool effectPlays;   // the 0.2 s effect, 2 s after it was started (unheard: at volume 0)
  } cases[] = {
      {"awaited", true, false, true, true},
      {"awaited, the tune stopped meanwhile", true, true, false, true},
      {"attached to a mixer that kept time", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Audio audio;
    if (c.awaited) audio.awaitDevice();
    EXPECT_EQ(audio.awaitingDevice(), c.awaited);
    audio.setQuiet(true);  // switched off and on again before the device comes
    audio.setQuiet(false);
    const int music = audio.play(eng::streamedTune(tune), 1, true);
    const int beep = audio.play(effect, 0, false);  // silent, so the tune is heard alone
    ASSERT_GE(music, 0);
    ASSERT_GE(beep, 0);
    for (int frame = 0; frame < 120; ++frame) audio.advance(1.0f / 60);
    if (c.stopTheTune) audio.stop(music);
    EXPECT_EQ(audio.isPlaying(beep), c.awaited);

    auto device = std::make_unique<Card>();
    Card& card = *device;
    audio.attachDevice(std::move(device));
    EXPECT_FALSE(audio.awaitingDevice());
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_FALSE(card.suspended);
    EXPECT_EQ(audio.isPlaying(music), c.tunePlays);
    EXPECT_EQ(audio.isPlaying(beep), c.effectPlays);
    EXPECT_EQ(audio.streamsPlaying(), c.tunePlays ? 1u : 0u);
    if (c.tunePlays) {
      // The tune is heard from its first sample, in order.
      constexpr std::size_t kSamples = 30000;
      const std::vector<float> heard = card.hear(kSamples);
      ASSERT_EQ(heard.size(), kSamples);
      std::vector<float> expected;
      for (float v : whole)
        if (v != 0.0f && expected.size() < kSamples) expected.push_back(v * eng::Mixer::kMasterGain);
      std::size_t differ = 0;
      for (std::size_t i = 0; i < kSamples; ++i) differ += heard[i] != expected[i];
      EXPECT_EQ(differ, 0u);
    }
    // Effects played once the device is there are heard.
    audio.stopAll();
    card.render(4096);  // what was playing fades out
    const std::vector<float> after0 = card.render(1024);
    EXPECT_EQ(std::count(after0.begin(), after0.end(), 0.0f), 1024);
    const int after = audio.play(effect, 1, false);
    EXPECT_TRUE(audio.isPlaying(after));
    EXPECT_FALSE(card.hear(100).empty());
    audio.stopAll();
  }
}

// The engine opens its backends' device when they allow it: at once, or at the start of the
// first frame after they do, before that frame's game sees its input.
bool soundAllowed = false;
Card* cardMade = nullptr;
std::unique_ptr<eng::SoundDevice> makeCard() {
  auto card = std::make_unique<Card>();
  cardMade = card.get();
  return card;
}

TEST(AwaitedDevice, TheEngineOpensTheDeviceOnTheFirstFrameItIsAllowed) {
  for (const bool waits : {false, true}) {
    SCOPED_TRACE(waits ? "allowed later" : "always allowed");
    soundAllowed = false;
    cardMade = nullptr;
    eng::Backends backends;
    backends.soundDevice = makeCard;
    if (waits) backends.soundAllowed = [] { return soundAllowed; };
    eng::EngineOptions options;
    options.inMemory = true;
    options.audioDevice = true;
    options.backends = &backends;
    eng::Engine engine(options);
    EXPECT_EQ(engine.audio().deviceOpen(), !waits);
    EXPECT_EQ(engine.audio().awaitingDevice(), waits);
    const int music = engine.audio().play(eng::streamedTune(smallTune()), 1, true);
    for (int frame = 0; frame < 3; ++frame) engine.runFrame(1.0f / 60);
    EXPECT_EQ(engine.audio().deviceOpen(), !waits);
    soundAllowed = true;
    engine.runFrame(1.0f / 60);
    ASSERT_TRUE(engine.audio().deviceOpen());
    ASSERT_NE(cardMade, nullptr);
    EXPECT_EQ(cardMade->mixer != nullptr, true);
    EXPECT_TRUE(engine.audio().isPlaying(music));
    EXPECT_FALSE(cardMade->hear(100).empty());
    engine.audio().stopAll();
  }
}

}  // namespace
