// Tunes made as they play: the pieces must add up to the tune made whole, sample for sample,
// however they are cut, wherever they start, round after round, and through the mixer.
#include "platform/audio/tune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_device.h"
#include "platform/audio/stream.h"
#include "platform/audio/synth.h"

namespace {

using eng::Note;
using eng::Track;
using eng::Wave;

// Small tunes with what the game's tunes use: a repeating shorter track, rests, noise, a drum
// longer than its note (it rings into the next), and one shorter than the filters' settling.
struct Case {
  const char* name;
  eng::Tune tune;
};
std::vector<Case> cases() {
  eng::Synth drum;
  drum.tone(Wave::Sine, 160, 0.3f).sweepTo(50).envelope({0.001f, 0.04f, 0.6f, 0.1f});
  Track drums{{{"C2", 0.5f}, {"-", 0.5f}}, Wave::Sine, 0.6f};
  drums.hit = drum.samples();
  const Track lead{{{"C5", 1}, {"-", 0.5f}, {"E5", 1.5f}, {"G5", 1}}, Wave::Square, 0.3f, 0.25f, {0.01f, 0.1f, 0.6f, 0.05f}};
  const Track bass{{{"C3", 1}}, Wave::Triangle, 0.4f};
  const Track hats{{{"-", 0.25f}, {"C10", 0.25f}}, Wave::Noise, 0.1f, 0.5f, {0.001f, 0.02f, 0.0f, 0.01f}};
  return {
      {"four tracks", {"t", 150, {lead, bass, hats, drums}, 0.8f}},
      {"a drum alone", {"d", 200, {drums}, 1.0f}},
      {"shorter than the settling", {"s", 600, {Track{{{"A4", 1}}, Wave::Saw, 0.5f}}, 1.0f}},
  };
}

std::vector<float> streamed(const eng::Clip& clip, std::size_t at, std::size_t samples, std::size_t piece) {
  std::vector<float> out(samples);
  const auto cursor = clip.stream->start(at);
  for (std::size_t made = 0; made < samples;) made += cursor->render(out.data() + made, std::min(piece, samples - made));
  return out;
}

TEST(Tune, StreamedIsTheWholeTuneSampleForSampleHoweverItIsCutAndWhereverItStarts) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<float> whole = eng::wholeTune(c.tune);
    const eng::ClipPtr clip = eng::streamedTune(c.tune);
    ASSERT_EQ(clip->frames(), whole.size());
    ASSERT_GT(whole.size(), 100u);
    EXPECT_EQ(clip->name, c.tune.name);
    EXPECT_TRUE(clip->samples.empty());
    const std::size_t n = whole.size();
    // Two and a half times round from the start, and from places in the middle of notes.
    for (const std::size_t at : {std::size_t{0}, n / 3, n - 7}) {
      for (const std::size_t piece : {std::size_t{1}, std::size_t{613}, std::size_t{100000}}) {
        SCOPED_TRACE(::testing::Message() << "from " << at << " in pieces of " << piece);
        const std::vector<float> s = streamed(*clip, at, piece == 1 ? 3000 : n * 5 / 2, piece);
        std::size_t differ = 0;
        std::size_t first = s.size();
        for (std::size_t i = 0; i < s.size(); ++i)
          if (s[i] != whole[(at + i) % n]) {
            ++differ;
            first = std::min(first, i);
          }
        EXPECT_EQ(differ, 0u) << "first at " << first << ": " << s[first] << " against " << whole[(at + first) % n];
      }
    }
  }
}

// A whole clip of the same samples, for the mixer to play side by side with the stream.
eng::ClipPtr held(const std::vector<float>& s, int rate = 44100) {
  auto c = std::make_shared<eng::Clip>();
  c->name = "held";
  c->sampleRate = rate;
  c->samples = s;
  return c;
}

TEST(Tune, TheMixerPlaysAStreamExactlyAsTheWholeClip) {
  const eng::Tune tune = cases()[0].tune;
  const std::vector<float> whole = eng::wholeTune(tune);
  const struct {
    const char* name;
    bool loop;
    int rate;  // another rate than the mixer's goes between samples
    // Exact at the mixer's own rate. Between samples, past the seam, the whole clip's place
    // starts again from 0 while the stream's counts on round after round: the two places,
    // and so the weights between two samples, part in their last bits.
    float tolerance;
  } plays[] = {{"looping, over the seam", true, 44100, 0},
               {"once, to its fade", false, 44100, 0},
               {"at 32 kHz", true, 32000, 1e-6f}};
  for (const auto& p : plays) {
    SCOPED_TRACE(p.name);
    eng::Mixer a(4), b(4);
    ASSERT_GE(a.play(eng::streamedTune(tune, p.rate), 0.9f, p.loop), 0);
    ASSERT_GE(b.play(held(p.rate == 44100 ? whole : eng::wholeTune(tune, p.rate), p.rate), 0.9f, p.loop), 0);
    std::vector<float> x(whole.size() * 2 + 5000), y(x.size());
    for (std::size_t at = 0; at < x.size(); at += 1024) {  // as a sound card asks
      const std::size_t n = std::min<std::size_t>(1024, x.size() - at);
      a.render(x.data() + at, n);
      b.render(y.data() + at, n);
    }
    float worst = 0;
    for (std::size_t i = 0; i < x.size(); ++i) worst = std::max(worst, std::abs(x[i] - y[i]));
    EXPECT_LE(worst, p.tolerance);
    EXPECT_EQ(a.starvedSamples(), 0u);
  }
}

TEST(Tune, HeadlessTimeMakesNothingAndARecordingPicksUpWhereTheTimeGot) {
  const eng::Tune tune = cases()[0].tune;
  const std::vector<float> whole = eng::wholeTune(tune);
  eng::Mixer a(2), b(2);
  a.play(eng::streamedTune(tune), 1, true);
  b.play(held(whole), 1, true);
  const std::size_t skipped = whole.size() + whole.size() / 2 + 3;
  a.skip(skipped);
  b.skip(skipped);
  std::vector<float> x(20000), y(20000);
  a.render(x.data(), x.size());
  b.render(y.data(), y.size());
  EXPECT_EQ(x, y);
}

// A ring made by someone else: what is not made yet is not there, and the voice waits for it
// silently instead of skipping ahead, at its start and when its maker falls behind.
TEST(StreamRing, AVoiceWaitsSilentlyForAMakerThatIsLateAndLosesNothing) {
  const eng::ClipPtr clip = eng::streamedTune(cases()[0].tune);
  const std::vector<float> whole = eng::wholeTune(cases()[0].tune);
  auto ring = std::make_shared<eng::StreamRing>(clip->stream, 8192, eng::StreamRing::Making::Beside);
  eng::Mixer m(2), reference(2);
  m.play(clip, 1, true, ring);
  std::vector<float> silent(2000);
  m.render(silent.data(), silent.size());
  EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
  EXPECT_EQ(m.waitedToStart(), silent.size());
  EXPECT_EQ(m.starvedSamples(), 0u);

  // Made ahead, then not for a while (a gap), then again.
  std::vector<float> x(60000);
  for (std::size_t at = 0; at < x.size(); at += 1000) {
    if (at < 30000 || at >= 50000)
      while (!ring->full()) ring->make(1024);
    m.render(x.data() + at, 1000);
  }
  const std::uint64_t gap = m.starvedSamples();
  EXPECT_GT(gap, 0u);
  EXPECT_EQ(m.waitedToStart(), silent.size());
  // The gap is silence, and after it the tune goes on from where it stopped.
  std::size_t run = 0, longest = 0, end = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    run = x[i] == 0.0f ? run + 1 : 0;
    if (run > longest) longest = run, end = i + 1;
  }
  ASSERT_EQ(longest, gap);
  x.erase(x.begin() + static_cast<std::ptrdiff_t>(end - gap), x.begin() + static_cast<std::ptrdiff_t>(end));
  reference.play(held(whole), 1, true);
  std::vector<float> y(x.size());
  reference.render(y.data(), y.size());
  EXPECT_EQ(x, y);
  m.stopAll();
  m.render(x.data(), 1000);
  EXPECT_TRUE(ring->released());
}

// Music switched off turns its tune all the way down: it holds its place, nothing of it is
// read or made meanwhile, and turned up again it goes on from there, with no gap counted.
TEST(StreamRing, ATuneTurnedAllTheWayDownHoldsItsPlaceAndIsNotMade) {
  const eng::ClipPtr clip = eng::streamedTune(cases()[0].tune);
  const std::vector<float> whole = eng::wholeTune(cases()[0].tune);
  auto ring = std::make_shared<eng::StreamRing>(clip->stream, 8192, eng::StreamRing::Making::Beside);
  eng::Mixer m(2);
  const int slot = m.play(clip, 1, true, ring);
  std::vector<float> before(5000), quiet(30000), after(15000);
  while (!ring->full()) ring->make(1024);
  m.render(before.data(), before.size());
  m.setVolume(slot, 0);
  m.render(quiet.data(), 1000);  // the 5 ms fade down
  while (!ring->full()) ring->make(1024);
  m.render(quiet.data() + 1000, quiet.size() - 1000);
  EXPECT_TRUE(ring->full()) << "nothing was read while it held";
  EXPECT_EQ(ring->make(1024), 0u);
  m.skip(44100);  // headless time holds it too
  m.setVolume(slot, 1);
  for (std::size_t at = 0; at < after.size(); at += 1000) {
    while (!ring->full()) ring->make(1024);
    m.render(after.data() + at, 1000);
  }
  EXPECT_EQ(m.starvedSamples(), 0u);

  // The same fade on the tune held whole, which runs on at volume 0: the fade lasts until
  // its last sound, then the stream is silent.
  eng::Mixer reference(2);
  std::vector<float> y(5000), faded(1000);
  reference.play(held(whole), 1, true);
  reference.render(y.data(), y.size());
  reference.setVolume(0, 0);
  reference.render(faded.data(), faded.size());
  std::size_t heard = 0;  // what comes out, the limiter's look-ahead behind
  for (std::size_t i = 0; i < faded.size(); ++i)
    if (faded[i] != 0.0f) heard = i + 1;
  const auto delay = static_cast<std::size_t>(eng::Mixer::kLookaheadSeconds * eng::Mixer::kRate) - 1;
  EXPECT_EQ(*std::max_element(quiet.begin() + static_cast<std::ptrdiff_t>(heard), quiet.end()), 0.0f);
  const std::size_t fade = heard - delay;
  ASSERT_GT(fade, 100u);
  ASSERT_LT(fade, 400u);
  EXPECT_EQ(std::vector<float>(quiet.begin(), quiet.begin() + static_cast<std::ptrdiff_t>(heard)),
            std::vector<float>(faded.begin(), faded.begin() + static_cast<std::ptrdiff_t>(heard)));
  // Turned up, it glides in from where it held: as the whole tune turned up again the moment
  // its fade ended (past the limiter's few samples of delay, which still held silence).
  eng::Mixer again(2);
  std::vector<float> z(5000 + fade + after.size());
  again.play(held(whole), 1, true);
  again.render(z.data(), 5000);
  again.setVolume(0, 0);
  again.render(z.data() + 5000, fade);
  again.setVolume(0, 1);
  again.render(z.data() + 5000 + fade, after.size());
  EXPECT_EQ(std::vector<float>(after.begin() + 100, after.end()),
            std::vector<float>(z.begin() + static_cast<std::ptrdiff_t>(5000 + fade + 100), z.end()));
}

// One thread for the frames and the sound card (the browser): the frames make ahead, and
// what they have not made when the card asks the card makes itself, so nothing is missed.
TEST(StreamRing, OnASharedThreadThePlayerMakesWhatTheFramesHaveNot) {
  const eng::ClipPtr clip = eng::streamedTune(cases()[0].tune);
  const std::vector<float> whole = eng::wholeTune(cases()[0].tune);
  auto ring = std::make_shared<eng::StreamRing>(clip->stream, 8192, eng::StreamRing::Making::AheadOrWhenLate);
  eng::Mixer m(2), reference(2);
  m.play(clip, 1, true, ring);
  reference.play(held(whole), 1, true);
  std::vector<float> x(40000), y(40000);
  for (std::size_t at = 0; at < x.size(); at += 1000) {
    if (at >= 10000 && at < 30000) ring->make(300);  // frames that make less than is played
    m.render(x.data() + at, 1000);
    reference.render(y.data() + at, 1000);
  }
  EXPECT_EQ(x, y);
  EXPECT_EQ(m.starvedSamples() + m.waitedToStart(), 0u);
}

// The sound card's callback on a thread of its own, the maker on another (Audio's), sharing
// nothing but the ring's two counters: whatever the card got is the tune, in order, with
// silence only where the maker had not caught up.
struct CardStandIn : eng::SoundDevice {
  eng::Mixer* mixer = nullptr;
  std::mutex mutex;
  void start(eng::Mixer& m) override { mixer = &m; }
  void lock() override { mutex.lock(); }
  void unlock() override { mutex.unlock(); }
  void suspend(bool) override {}
};

TEST(StreamRing, ThroughADeviceTheTuneIsMadeBesideTheCardAndArrivesWhole) {
  const eng::Tune tune = cases()[0].tune;
  const std::vector<float> whole = eng::wholeTune(tune);
  eng::Audio audio;
  auto device = std::make_unique<CardStandIn>();
  CardStandIn& card = *device;
  audio.attachDevice(std::move(device));
  ASSERT_GE(audio.play(eng::streamedTune(tune), 1, true), 0);
  EXPECT_EQ(audio.streamsPlaying(), 1u);
  std::vector<float> heard;
  std::thread callback([&] {
    std::vector<float> out(1024);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (heard.size() < whole.size() + 4000 && std::chrono::steady_clock::now() < giveUp) {
      {
        const std::lock_guard<std::mutex> lock(card.mutex);
        card.mixer->render(out.data(), out.size());
      }
      for (float v : out)
        if (v != 0.0f) heard.push_back(v);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  callback.join();
  // The mixer's fixed gain and look-ahead delay, nothing else: the tune stays under its ceiling.
  std::vector<float> expected;
  for (float v : whole)
    if (v != 0.0f) expected.push_back(v * eng::Mixer::kMasterGain);
  ASSERT_GE(heard.size(), expected.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) differ += heard[i] != expected[i];
  EXPECT_EQ(differ, 0u);
  audio.stopAll();
}

}  // namespace
