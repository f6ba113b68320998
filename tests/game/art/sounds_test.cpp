#include "game/art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/loudness.h"
#include "platform/audio/signal.h"
#include "platform/audio/stream.h"
#include "platform/audio/tune.h"

namespace {

namespace sounds = game::art::sounds;
using audiotest::peak;

struct Named {
  const char* name;
  eng::ClipPtr (*make)();
  float minSeconds;
  float maxSeconds;
};

const Named kEffects[] = {
    {"booster", sounds::booster, 0.2f, 0.45f},     {"shield", sounds::shield, 1.0f, 2.0f},
    {"shot", sounds::shot, 0.06f, 0.2f},           {"enemyDeath", sounds::enemyDeath, 0.25f, 0.5f},
    {"coin", sounds::coin, 0.12f, 0.3f},           {"explosion", sounds::explosion, 0.4f, 0.9f},
    {"platformSound", sounds::platformSound, 0.15f, 0.4f}, {"pickup", sounds::pickup, 0.2f, 0.45f},
    {"button", sounds::button, 0.03f, 0.1f},       {"gameOver", sounds::gameOver, 0.9f, 1.6f},
};
// Twenty-four bars of four beats at 100-110 beats a minute for the menus, and as many at
// 130-140 for the run; either way at least half a minute before the tune comes round again.
const Named kMusic[] = {
    {"menuMusic", sounds::menuMusic, 96 * 60 / 110.0f, 96 * 60 / 100.0f},
    {"runMusic", sounds::runMusic, 96 * 60 / 140.0f, 96 * 60 / 130.0f},
};

// Every sample of a sound once through: the tunes stream, so they are made whole here, once.
const std::vector<float>& samplesOf(const eng::ClipPtr& clip) {
  static std::map<const eng::Clip*, std::vector<float>> made;
  auto [at, added] = made.try_emplace(clip.get());
  if (added) at->second = eng::wholeSamples(*clip);
  return at->second;
}

TEST(Sounds, TunesRunHalfAMinuteBeforeTheyRepeat) {
  for (const Named& n : kMusic) EXPECT_GE(n.make()->seconds(), 30.0f) << n.name;
}

std::size_t at(const eng::Clip& c, double seconds) { return static_cast<std::size_t>(seconds * c.sampleRate); }

// Strength of one frequency over [from, to).
double strengthAt(const std::vector<float>& s, int rate, double hz, std::size_t from, std::size_t to) {
  double re = 0, im = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
    const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate;
    re += s[i] * std::cos(phase);
    im += s[i] * std::sin(phase);
  }
  return std::hypot(re, im);
}

// The strongest frequency in [loHz, hiHz] over [fromSeconds, toSeconds), to within `stepHz`.
double dominantHz(const eng::Clip& c, double fromSeconds, double toSeconds, double loHz, double hiHz,
                  double stepHz = 2) {
  double best = loHz, bestStrength = -1;
  for (double f = loHz; f <= hiHz; f += stepHz) {
    const double st = strengthAt(c.samples, c.sampleRate, f, at(c, fromSeconds), at(c, toSeconds));
    if (st > bestStrength) bestStrength = st, best = f;
  }
  return best;
}

float loudestShortRms(const std::vector<float>& s, std::size_t window) {
  float best = 0;
  for (std::size_t from = 0; from + window <= s.size(); from += window / 4) {
    double sum = 0;
    for (std::size_t i = from; i < from + window; ++i) sum += double(s[i]) * s[i];
    best = std::max(best, static_cast<float>(std::sqrt(sum / double(window))));
  }
  return best;
}

TEST(Sounds, EveryClipIsNamedAfterItselfBoundedAndOfPlausibleLength) {
  std::vector<Named> all(std::begin(kEffects), std::end(kEffects));
  all.insert(all.end(), std::begin(kMusic), std::end(kMusic));
  for (const Named& n : all) {
    SCOPED_TRACE(n.name);
    const eng::ClipPtr clip = n.make();
    ASSERT_NE(clip, nullptr);
    const std::vector<float>& s = samplesOf(clip);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.size(), clip->frames());
    EXPECT_EQ(clip->name, n.name);
    EXPECT_GT(clip->sampleRate, 0);
    EXPECT_GE(clip->seconds(), n.minSeconds);
    EXPECT_LE(clip->seconds(), n.maxSeconds);
    EXPECT_TRUE(audiotest::allFinite(s));
    EXPECT_LT(peak(s), 0.9f);
    EXPECT_GT(peak(s), 0.1f) << "too quiet to hear";
    // Whatever it is, it fades out rather than being cut off.
    EXPECT_LT(std::abs(s.back()), 0.05f);
  }
}

TEST(Sounds, RepeatedCallsShareOneClip) {
  std::vector<Named> all(std::begin(kEffects), std::end(kEffects));
  all.insert(all.end(), std::begin(kMusic), std::end(kMusic));
  for (const Named& n : all) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(n.make().get(), n.make().get());
  }
}

TEST(Sounds, LoopsWrapAroundWithoutAClick) {
  for (const Named& n : {kEffects[1], kMusic[0], kMusic[1]}) {
    SCOPED_TRACE(n.name);
    const auto& s = samplesOf(n.make());
    ASSERT_GT(s.size(), 2u);
    EXPECT_LT(std::abs(s.front()), 0.03f);
    EXPECT_LT(std::abs(s.back()), 0.05f);
    // The step across the seam is no bigger than steps the sound takes anyway.
    float biggestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggestStep);
  }
}

TEST(Sounds, TheMenuTuneHasASecondPhrase) {
  // Its last third (eight bars) is music of its own, not the first part again: against each
  // eight-bar stretch of the first part it hardly correlates.
  const auto& s = samplesOf(sounds::menuMusic());
  const std::size_t third = s.size() / 3;
  const auto correlation = [&](std::size_t a, std::size_t b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < third; ++i) {
      ab += double(s[a + i]) * s[b + i];
      aa += double(s[a + i]) * s[a + i];
      bb += double(s[b + i]) * s[b + i];
    }
    return ab / std::sqrt(aa * bb);
  };
  for (std::size_t start : {std::size_t{0}, third}) {
    SCOPED_TRACE(start);
    EXPECT_LT(std::abs(correlation(start, 2 * third)), 0.3);
  }
}

TEST(Sounds, ShieldHumsRightThroughItsLoop) {
  // A loop that dipped to silence at its ends would pulse audibly every time round.
  const eng::ClipPtr clip = sounds::shield();
  const auto& s = clip->samples;
  const std::size_t tenth = s.size() / 10;
  const float middle = loudestShortRms(std::vector<float>(s.begin() + 4 * tenth, s.begin() + 6 * tenth), tenth / 4);
  const float start = loudestShortRms(std::vector<float>(s.begin(), s.begin() + tenth), tenth / 4);
  const float end = loudestShortRms(std::vector<float>(s.end() - tenth, s.end()), tenth / 4);
  EXPECT_GT(start, 0.5f * middle);
  EXPECT_GT(end, 0.5f * middle);
}

TEST(Sounds, CoinRingsBThenTheEAbove) {
  const eng::ClipPtr coin = sounds::coin();
  EXPECT_NEAR(dominantHz(*coin, 0.01, 0.06, 500, 2500), 987.8, 8);
  EXPECT_NEAR(dominantHz(*coin, 0.09, 0.17, 500, 2500), 1318.5, 8);
}

TEST(Sounds, PitchMovesTheWayEachGestureGoes) {
  const struct {
    const char* name;
    eng::ClipPtr clip;
    double early, late;  // seconds
    bool rises;
  } cases[] = {
      {"booster", sounds::booster(), 0.04, 0.25, true},
      {"shot", sounds::shot(), 0.02, 0.09, false},
      {"enemyDeath", sounds::enemyDeath(), 0.07, 0.28, false},
      {"pickup", sounds::pickup(), 0.025, 0.275, true},
      {"gameOver", sounds::gameOver(), 0.12, 0.95, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double half = 0.015;
    const auto rate = [&](double centre) {
      return audiotest::crossingsPerSecond(c.clip->samples, c.clip->sampleRate, at(*c.clip, centre - half),
                                           at(*c.clip, centre + half));
    };
    const double first = rate(c.early), last = rate(c.late);
    if (c.rises)
      EXPECT_GT(last, first * 1.3) << first << " -> " << last;
    else
      EXPECT_LT(last, first / 1.15) << first << " -> " << last;
  }
}

TEST(Sounds, EffectsAreRoughlyEquallyLoud) {
  std::vector<float> loudness;
  for (const Named& n : kEffects) {
    const eng::ClipPtr clip = n.make();
    loudness.push_back(loudestShortRms(clip->samples, at(*clip, 0.03)));
  }
  const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_GT(*quietest, 0.05f);
  EXPECT_LT(*loudest / *quietest, 2.2f);
}

TEST(Sounds, MusicSitsUnderTheEffects) {
  // A coin must read over the tune that is always playing, at the volume each tune plays at
  // (the menu tune 0.3, the run's 0.5).
  const float coin = loudestShortRms(sounds::coin()->samples, 1323);
  const struct {
    const Named& tune;
    float volume;
  } cases[] = {{kMusic[0], 0.3f}, {kMusic[1], 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tune.name);
    const auto& s = samplesOf(c.tune.make());
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    const float rms = c.volume * static_cast<float>(std::sqrt(sum / double(s.size())));
    EXPECT_GT(rms, 0.02f);
    EXPECT_LT(rms, 0.5f * coin);
  }
}

TEST(Sounds, TunesLandOnTheirLoudness) {
  // Their gains are fixed numbers; a change to a tune that moves it off its loudness shows
  // here, with the gain it now needs.
  const struct {
    const Named& tune;
    float lufs;
  } cases[] = {{kMusic[0], -14.0f}, {kMusic[1], -21.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tune.name);
    const eng::ClipPtr clip = c.tune.make();
    const float measured = eng::integratedLoudness(samplesOf(clip), clip->sampleRate);
    EXPECT_NEAR(measured, c.lufs, 0.75f) << "the gain wants multiplying by " << std::pow(10.0f, (c.lufs - measured) / 20);
    // Under the ceiling as made, so nothing of the tune is ever scaled to fit afterwards.
    EXPECT_LT(peak(samplesOf(clip)), 0.89f);
  }
}

TEST(Sounds, TheTunesStreamAndSoundAsIfMadeWhole) {
  // Made as they play, never whole; what the player hears is, sample for sample, the tune
  // made whole at once, every note into one buffer and then shaped.
  const struct {
    const char* name;
    eng::ClipPtr clip;
    const eng::Tune& tune;
  } cases[] = {{"menu", sounds::menuMusic(), sounds::menuTune()}, {"run", sounds::runMusic(), sounds::runTune()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.clip->stream, nullptr);
    EXPECT_TRUE(c.clip->samples.empty());
    const std::vector<float> whole = eng::wholeTune(c.tune);
    const std::vector<float>& s = samplesOf(c.clip);
    ASSERT_EQ(s.size(), whole.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < s.size(); ++i) differ += s[i] != whole[i];
    EXPECT_EQ(differ, 0u);
  }
}

}  // namespace
