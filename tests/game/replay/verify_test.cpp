/*
 * Records short bot-played runs, hands their bytes to game::replay::verify and expects the
 * playback to reach the end the file states. record() yields the bytes together with the height
 * read from the live character, so a verdict can be held against the run itself as well as against
 * readInfo. The other tests alter a decoded file before encoding it again, or call verify from
 * several threads.
 */
#include "game/replay/verify.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "game/replay/recorder.h"
#include "game/replay/replay_file.h"
#include "game/run/control_player.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/storage/prefs.h"
#include "support/test_engine.h"

namespace {

struct Recorded {
  std::vector<std::uint8_t> bytes;
  int height = 0;
};

// A bot run of at most `frames` frames in an engine of its own, recorded as the game does.
Recorded record(std::uint64_t seed, int frames, int steering, bool heedEnemies) {
  testsupport::TestEngine t(seed);
  game::registerScenes(t.engine, {});
  // The steering mode is set before the recorder and the run scene exist, so the recording starts
  // with it; the first test reads it back as info->steering.
  t.engine.prefs().setInt(game::prefs::kCont, steering);
  game::replay::Recorder rec(t.engine, {false, ""});
  t.engine.loadSceneNow("Jogo");
  app::Autoplay bot(t.engine, heedEnemies);
  // The bot acts before each frame so that its steering is part of that frame. A run that ends by
  // itself stops the recorder, which ends the loop before the limit.
  for (int f = 0; f < frames && rec.recording(); ++f) {
    bot.beforeFrame();
    t.engine.runFrame(1.0f / 60.0f);
  }
  Recorded r;
  // Taken from the character and not from the recorder, so the tests have a height that does not
  // come out of the file.
  r.height = t.engine.findWithTag("Play")->getComponent<game::ControlPlayer>()->topScore;
  // A run cut off by the frame limit is still being recorded here, so it is closed before its
  // bytes are fetched.
  rec.quit();
  r.bytes = rec.lastFile();
  return r;
}

TEST(ReplayVerify, ARecordedRunPlaysBackToItsEnd) {
  struct Case {
    const char* what;
    int steering;
    bool heedEnemies;
  };
  for (const Case& c : {Case{"tilt, ended by an enemy", 0, false}, Case{"arrows, left half way", 1, true}}) {
    const Recorded r = record(11, 2500, c.steering, c.heedEnemies);
    ASSERT_FALSE(r.bytes.empty()) << c.what;
    const auto info = game::replay::readInfo(r.bytes);
    ASSERT_TRUE(info) << c.what;
    EXPECT_EQ(info->steering, c.steering) << c.what;
    const game::replay::Verdict v = game::replay::verify(r.bytes);
    EXPECT_TRUE(v.ok) << c.what << ": " << v.error;
    EXPECT_EQ(v.height, r.height) << c.what;
    EXPECT_EQ(v.height, info->height) << c.what;
    EXPECT_EQ(v.coins, info->coins) << c.what;
    EXPECT_EQ(v.stateHash, info->stateHash) << c.what;
    EXPECT_EQ(v.frames, info->frames) << c.what;
    // A run that hardly left the ground would agree with itself too easily; 2500 frames are about
    // 42 seconds of play.
    EXPECT_GT(v.height, 20) << c.what;
  }
}

// A claimed end the run does not reach is found out, whichever part was changed.
TEST(ReplayVerify, AClaimedEndThatIsNotReachedIsRefused) {
  const Recorded r = record(5, 900, 0, true);
  auto parsed = game::replay::decode(r.bytes);
  ASSERT_TRUE(parsed.file);
  // `change` edits one copy of the file and `says` is a piece of text the refusal must contain.
  struct Case {
    const char* what;
    void (*change)(game::replay::ReplayFile&);
    const char* says;
  };
  // Theme and seed change the start and leave the claimed end alone, so the playback goes another
  // way and misses the recorded state. The other rows change only the claim.
  const Case cases[] = {
      {"higher", [](game::replay::ReplayFile& f) { f.result.height += 1000; }, "height"},
      {"richer", [](game::replay::ReplayFile& f) { f.result.coins += 1; }, "coins"},
      {"another state", [](game::replay::ReplayFile& f) { f.result.stateHash ^= 1; }, "state"},
      {"another theme", [](game::replay::ReplayFile& f) { f.start.settings.push_back({"CenarioSelecionado", 2}); }, "state"},
      {"another seed", [](game::replay::ReplayFile& f) { f.start.seed ^= 0x5555; }, "state"},
      {"an ended run", [](game::replay::ReplayFile& f) { f.result.quit = false; }, "not over"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that changes do not add up.
    game::replay::ReplayFile f = *parsed.file;
    c.change(f);
    // Encoding again gives a well-formed file, so it is played to the end and refused for its
    // outcome, not for damaged bytes.
    const auto v = game::replay::verify(game::replay::encode(f));
    EXPECT_FALSE(v.ok) << c.what;
    EXPECT_TRUE(v.played) << c.what;
    EXPECT_EQ(v.refusal, game::replay::Refusal::DoesNotReproduce) << c.what;
    EXPECT_NE(v.error.find(c.says), std::string::npos) << c.what << ": " << v.error;
  }
}

// The server checks replays on several threads at once: each call plays in an engine of
// its own and they agree.
TEST(ReplayVerify, CallsOnSeveralThreadsAtOnceAgree) {
  // Different seeds and steering modes, so a verdict mixed up between threads would show.
  const Recorded a = record(3, 700, 0, true), b = record(4, 700, 1, true);
  const auto va = game::replay::verify(a.bytes), vb = game::replay::verify(b.bytes);
  ASSERT_TRUE(va.ok && vb.ok) << va.error << vb.error;
  // Sized before the threads start: each one writes only its own element and the vector never
  // grows, so no lock is needed.
  std::vector<game::replay::Verdict> verdicts(8);
  std::vector<std::thread> threads;
  // Even indices play a and odd ones b, four threads each. The index is captured by value because
  // the loop goes on changing it.
  for (std::size_t i = 0; i < verdicts.size(); ++i)
    threads.emplace_back([&, i] { verdicts[i] = game::replay::verify(i % 2 ? b.bytes : a.bytes); });
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    const auto& want = i % 2 ? vb : va;
    EXPECT_TRUE(verdicts[i].ok) << verdicts[i].error;
    EXPECT_EQ(verdicts[i].stateHash, want.stateHash);
    EXPECT_EQ(verdicts[i].height, want.height);
  }
}

}  // namespace
