#include "game/replay/fantasma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "game/replay/kept_replays.h"
#include "game/replay/playback.h"
#include "game/replay/race.h"
#include "game/replay/recorder.h"
#include "game/replay/verify.h"
#include "game/run/reset_button.h"
#include "game/scenes/scene_list.h"
#include "game/services/desafio_do_dia.h"
#include "game/state/pref_keys.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"
#include "support/recorded_run.h"
#include "support/test_engine.h"

namespace {

using game::replay::Fantasma;

using testsupport::recordBotRun;

Fantasma* ghostOf(eng::Engine& e) {
  eng::GameObject* o = e.find("Fantasma");
  return o ? o->getComponent<Fantasma>() : nullptr;
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

struct Ghost : ::testing::Test {
  testsupport::TestEngine t{17};
  eng::Engine& e = t.engine;
  void SetUp() override {
    game::registerScenes(e, {});
    e.prefs().setInt(game::prefs::kFantasma, 1);
    ASSERT_TRUE(e.loadSceneNow("Menu"));
  }
  void TearDown() override {
    game::replay::nextRunRaces().reset();
    game::replay::raceInPlay().reset();
    game::nextRunIsDaily().reset();
    game::dailyRunInPlay().reset();
  }
};

// A race plays the raced run's seed and theme with its run climbing beside the player,
// drawn where the raced run's character is at the same moment; the run is exactly the run
// it would be without the ghost (state hash frame by frame), it records and verifies as
// any run, and another go at it races the same run again.
TEST(GhostRace, ClimbsBesideARaceWithoutTouchingIt) {
  const std::vector<std::uint8_t> raced = recordBotRun(8, 1200, 1);
  const auto info = game::replay::readInfo(raced);
  ASSERT_TRUE(info);

  // The same race from the same start, with the ghost or without it.
  const auto race = [&](bool ghostOn, std::vector<std::uint64_t>& hashes) {
    testsupport::TestEngine t(17);
    eng::Engine& e = t.engine;
    game::registerScenes(e, {});
    e.prefs().setInt(game::prefs::kFantasma, ghostOn ? 1 : 0);
    e.loadSceneNow("Menu");
    game::replay::Recorder rec(e, {false, ""});
    EXPECT_TRUE(game::replay::raceReplay(e, raced));
    e.runFrame(1.0f / 60);
    EXPECT_EQ(e.scenes().active().name, "Jogo");
    Fantasma* ghost = ghostOf(e);
    EXPECT_NE(ghost, nullptr);
    if (!ghost) return std::vector<std::uint8_t>{};
    EXPECT_EQ(ghost->running(), ghostOn);
    app::Autoplay bot(e, true);  // another player than the raced run's
    for (int f = 0; f < 400; ++f) {
      bot.beforeFrame();
      e.runFrame(1.0f / 60);
      hashes.push_back(game::replay::standingOf(e).stateHash);
      if (!ghostOn || f % 100 != 50) continue;
      // One recorded frame a frame, its character where the ghost is drawn, faintly.
      EXPECT_EQ(ghost->run()->played(), static_cast<std::uint32_t>(f + 1));
      eng::GameObject* from = ghost->run()->character();
      const eng::GameObject* shown = e.find("FantasmaParte");
      EXPECT_TRUE(from && shown);
      if (!from || !shown) continue;
      EXPECT_EQ(shown->position().x, from->position().x);
      EXPECT_EQ(shown->position().y, from->position().y);
      const auto* sprite = shown->getComponent<eng::Sprite>();
      EXPECT_TRUE(sprite->visible);
      EXPECT_LT(sprite->tint.a, 160);
      EXPECT_NE(e.find("MarcaFantasma"), nullptr);
    }
    rec.quit();
    if (ghostOn) {
      // The run's own "again" races the same run again; the start menu's play does not.
      e.find("Fantasma")->addComponent<game::Reset_Button>().RestartGame();
      e.runFrame(1.0f / 60);
      EXPECT_TRUE(ghostOf(e) && ghostOf(e)->running());
      e.loadSceneNow("Menu");
      e.loadSceneNow("Jogo");
      EXPECT_TRUE(ghostOf(e) && !ghostOf(e)->running());
      game::replay::raceInPlay().reset();
    }
    return rec.lastFile();
  };
  std::vector<std::uint64_t> with, without;
  const std::vector<std::uint8_t> recorded = race(true, with);
  race(false, without);
  EXPECT_EQ(with, without);

  const auto mine = game::replay::readInfo(recorded);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->seed, info->seed);
  EXPECT_EQ(mine->theme, 1);
  EXPECT_FALSE(mine->daily);
  const game::replay::Verdict v = game::replay::verify(recorded);
  EXPECT_TRUE(v.ok) << v.error;
}

// On the daily climb the ghost is the day's best run on this device, in the same theme;
// any other kept run, or a kept file that does not read, means no ghost and a run as usual.
TEST_F(Ghost, OnTheDailyClimbItIsThatDaysBestRun) {
  const game::DailyClimb today{4242, "2026-12-25"};
  {
    game::replay::Recorder rec(e, {true, ""});
    game::nextRunIsDaily() = today;
    ASSERT_TRUE(e.loadSceneNow("Jogo"));
    EXPECT_FALSE(ghostOf(e)->running()) << "no daily run kept yet";
    app::Autoplay bot(e, false);
    for (int f = 0; f < 20000 && rec.recording(); ++f) {
      bot.beforeFrame();
      e.runFrame(1.0f / 60);
    }
    ASSERT_FALSE(rec.recording());
  }
  const std::string kept = game::replay::dailyReplayPath(e.dataDir());
  ASSERT_TRUE(std::filesystem::exists(kept));
  const std::vector<std::uint8_t> day = *game::replay::readReplay(kept);
  const std::vector<std::uint8_t> otherDay = [] {
    auto bytes = recordBotRun(99, 300);
    auto parsed = game::replay::decode(bytes);
    parsed.file->start.daily = true;
    return game::replay::encode(*parsed.file);
  }();
  std::vector<std::uint8_t> damaged = day;
  damaged[damaged.size() / 3] ^= 0x10;

  struct Case {
    const char* what;
    const std::vector<std::uint8_t>* file;  // null: none kept
    int theme;
    int setting;
    bool ghost;
  };
  const Case cases[] = {
      {"the day's best, same theme", &day, 0, 1, true},
      {"the ghost switched off", &day, 0, 0, false},
      {"another theme", &day, 2, 1, false},
      {"another day's run", &otherDay, 0, 1, false},
      {"a damaged file", &damaged, 0, 1, false},
      {"no file", nullptr, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kept);
    if (c.file) write(kept, *c.file);
    e.prefs().setInt(game::prefs::kCenario, c.theme);
    e.prefs().setInt(game::prefs::kFantasma, c.setting);
    game::nextRunIsDaily() = today;
    ASSERT_TRUE(e.loadSceneNow("Jogo"));
    ASSERT_NE(ghostOf(e), nullptr);
    EXPECT_EQ(ghostOf(e)->running(), c.ghost);
    t.frames(30);
    EXPECT_EQ(e.find("MarcaFantasma") != nullptr, c.ghost);
  }
}

// Off until there is a best run to race; then on, unless the player chose.
TEST(GhostSetting, IsOnOnceABestRunIsKeptUnlessThePlayerChose) {
  for (const bool chose : {false, true}) {
    SCOPED_TRACE(chose);
    testsupport::TestEngine t(5);
    game::registerScenes(t.engine, {});
    if (chose) t.engine.prefs().setInt(game::prefs::kFantasma, 0);
    game::replay::Recorder rec(t.engine, {true, ""});
    EXPECT_EQ(t.engine.prefs().getInt(game::prefs::kFantasma), 0);
    t.engine.loadSceneNow("Jogo");
    app::Autoplay bot(t.engine, false);
    for (int f = 0; f < 20000 && rec.recording(); ++f) {
      bot.beforeFrame();
      t.engine.runFrame(1.0f / 60);
    }
    ASSERT_FALSE(rec.recording());
    EXPECT_EQ(t.engine.prefs().getInt(game::prefs::kFantasma), chose ? 0 : 1);
  }
}

// The ghost keeps to the run's clock: it waits while the run is paused.
TEST(GhostRace, WaitsWhileTheRunIsPaused) {
  const std::vector<std::uint8_t> raced = recordBotRun(8, 600);
  testsupport::TestEngine t(5);
  game::registerScenes(t.engine, {});
  t.engine.prefs().setInt(game::prefs::kFantasma, 1);
  ASSERT_TRUE(game::replay::raceReplay(t.engine, raced));
  t.frames(60);
  Fantasma* ghost = ghostOf(t.engine);
  ASSERT_TRUE(ghost && ghost->running());
  t.engine.input().pressPause();
  t.frames(2);
  const std::uint32_t atPause = ghost->run()->played();
  t.frames(60);
  EXPECT_EQ(ghost->run()->played(), atPause);
  t.engine.input().pressPause();
  t.frames(30);
  EXPECT_GE(ghost->run()->played(), atPause + 28);
  game::replay::raceInPlay().reset();
}

TEST(GhostSetting, AFirstRaceTurnsItOnUnlessThePlayerChose) {
  const std::vector<std::uint8_t> raced = recordBotRun(12, 200);
  for (const bool chose : {false, true}) {
    SCOPED_TRACE(chose);
    testsupport::TestEngine t(5);
    game::registerScenes(t.engine, {});
    if (chose) t.engine.prefs().setInt(game::prefs::kFantasma, 0);
    ASSERT_TRUE(game::replay::raceReplay(t.engine, raced));
    t.engine.runFrame(1.0f / 60);
    ASSERT_NE(ghostOf(t.engine), nullptr);
    EXPECT_EQ(ghostOf(t.engine)->running(), !chose);
    game::replay::raceInPlay().reset();
  }
}

}  // namespace
