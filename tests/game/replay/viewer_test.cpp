#include "game/replay/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "game/menus/persistir.h"
#include "game/replay/kept_replays.h"
#include "game/replay/playback.h"
#include "game/replay/recorder.h"
#include "game/replay/side_run.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/scene_list.h"
#include "game/services/leaderboard_screen.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"
#include "support/recorded_run.h"
#include "support/test_engine.h"
#include "support/ui_tap.h"

namespace {

using game::replay::AssistirCorrida;

using testsupport::recordBotRun;

std::vector<std::string> reachable(eng::Engine& e) {
  std::vector<std::string> names;
  for (const auto& b : e.renderer().reachableButtons()) names.push_back(b.button->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

struct Viewer : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  void SetUp() override {
    game::registerScenes(e, {});
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    e.runFrame(1.0f / 60);
  }
  AssistirCorrida* viewer() {
    eng::GameObject* o = e.find(game::replay::kReplayViewer);
    return o ? o->getComponent<AssistirCorrida>() : nullptr;
  }
  void tap(const char* name) {
    ASSERT_TRUE(testsupport::tapButton(e, name)) << name;
    e.runFrame(1.0f / 60);
  }
};

// The run plays one recorded frame a frame at x1, two at x2, four at x4, none while paused;
// played to its last frame it reaches the end its file records, while the screen under it
// and the game's own state are left as they were; closing gives the screen back.
TEST_F(Viewer, PlaysTheRunAtItsPaceAndGivesTheScreenBack) {
  const std::vector<std::uint8_t> bytes = recordBotRun(3, 1500);
  const auto parsed = game::replay::decode(bytes);
  ASSERT_TRUE(parsed.file);
  const std::vector<std::string> menu = reachable(e);
  // The game's per-thread pieces (the side run has its own): null or the menu's.
  game::MoedasScript* wallet = game::MoedasScript::instance;
  game::Persistir* tune = game::Persistir::pr.get();
  ASSERT_NE(tune, nullptr);

  std::string error;
  ASSERT_TRUE(game::replay::watchReplay(e, bytes, &error)) << error;
  e.runFrame(1.0f / 60);
  AssistirCorrida* v = viewer();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(e.renderer().shownPicture(), &v->run()->engine().renderer());
  EXPECT_EQ(reachable(e),
            (std::vector<std::string>{"Desafiar", "Fechar", "Pausar", "Reiniciar", "Velocidade"}));

  struct Step {
    const char* tap;
    int frames;
    std::uint32_t playedEach;
  };
  for (const Step& s : {Step{nullptr, 10, 1}, Step{"Velocidade", 10, 2}, Step{"Velocidade", 10, 4},
                        Step{"Pausar", 10, 0}, Step{"Continuar", 5, 4}, Step{"Velocidade", 5, 1}}) {
    SCOPED_TRACE(s.tap ? s.tap : "x1");
    if (s.tap) tap(s.tap);
    const std::uint32_t before = v->run()->played();
    t.frames(s.frames);
    EXPECT_EQ(v->run()->played() - before, s.playedEach * static_cast<std::uint32_t>(s.frames));
  }
  EXPECT_EQ(game::MoedasScript::instance, wallet);
  EXPECT_EQ(game::Persistir::pr.get(), tune);

  tap("Velocidade");
  tap("Velocidade");  // x4 to the end
  while (!v->run()->done()) e.runFrame(1.0f / 60);
  e.runFrame(1.0f / 60);
  const game::replay::Standing end = game::replay::standingOf(v->run()->engine());
  EXPECT_EQ(end.height, parsed.file->result.height);
  EXPECT_EQ(end.coins, parsed.file->result.coins);
  EXPECT_EQ(end.stateHash, parsed.file->result.stateHash);
  EXPECT_EQ(game::MoedasScript::instance, wallet);
  // At the end the pause button's place plays it again.
  EXPECT_EQ(reachable(e), (std::vector<std::string>{"DeNovo", "Desafiar", "Fechar", "Reiniciar", "Velocidade"}));
  tap("DeNovo");
  EXPECT_LE(v->run()->played(), 4u);

  tap("Fechar");
  e.runFrame(1.0f / 60);
  EXPECT_EQ(viewer(), nullptr);
  EXPECT_EQ(e.renderer().shownPicture(), nullptr);
  const std::vector<std::string> after = reachable(e);  // the banner's ad may have come meanwhile
  EXPECT_TRUE(std::includes(after.begin(), after.end(), menu.begin(), menu.end()));
  EXPECT_EQ(game::MoedasScript::instance, wallet);
  EXPECT_EQ(game::Persistir::pr.get(), tune);
}

// Keys and pads: the back key closes the viewer and only the viewer (the board under it
// stays), the pause key pauses and resumes, and the ring walks the viewer's buttons alone.
TEST_F(Viewer, KeysReachItsControlsAndTheBackKeyClosesOnlyIt) {
  const std::vector<std::uint8_t> bytes = recordBotRun(4, 600);
  tap(game::menu::kLeaderboardButton);
  ASSERT_NE(e.find(game::kLeaderboardScreen), nullptr);
  ASSERT_TRUE(game::replay::watchReplay(e, bytes));
  e.runFrame(1.0f / 60);
  ASSERT_NE(viewer(), nullptr);
  EXPECT_FALSE(game::replay::watchReplay(e, bytes)) << "one viewer at a time";

  e.input().pressPause();
  e.runFrame(1.0f / 60);
  EXPECT_TRUE(viewer()->paused());
  e.input().pressPause();
  e.runFrame(1.0f / 60);
  EXPECT_FALSE(viewer()->paused());

  for (int i = 0; i < 6; ++i) {
    e.input().moveFocus(eng::Input::FocusMove::Right);
    e.runFrame(1.0f / 60);
    const eng::Button* focused = e.renderer().focusedButton();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused->gameObject().parent(), nullptr);
    EXPECT_EQ(focused->gameObject().parent()->name(), "Controles") << focused->gameObject().name();
  }

  e.input().pressBack();
  e.runFrame(1.0f / 60);
  e.runFrame(1.0f / 60);
  EXPECT_EQ(viewer(), nullptr);
  EXPECT_NE(e.find(game::kLeaderboardScreen), nullptr);
  e.input().pressBack();
  e.runFrame(1.0f / 60);
  e.runFrame(1.0f / 60);
  EXPECT_EQ(e.find(game::kLeaderboardScreen), nullptr);
}

// `altura --replay FILE` in a window: the viewer alone in an engine that keeps nothing and
// has no scenes, so it offers no race (there is no run to start).
TEST(ViewerAlone, WithoutTheRunsSceneOffersNoRace) {
  eng::EngineOptions options;
  options.inMemory = true;
  eng::Engine e(options);
  ASSERT_TRUE(game::replay::watchReplay(e, recordBotRun(6, 300)));
  e.runFrame(1.0f / 60);
  EXPECT_EQ(reachable(e), (std::vector<std::string>{"Fechar", "Pausar", "Reiniciar", "Velocidade"}));
  e.input().pressBack();
  e.runFrame(1.0f / 60);
  EXPECT_FALSE(game::replay::viewerOpen(e));
}

TEST_F(Viewer, BytesThatAreNoReplayOpenNothingAndSayWhy) {
  std::vector<std::uint8_t> damaged = recordBotRun(5, 300);
  damaged[damaged.size() / 2] ^= 0x40;
  const std::vector<std::vector<std::uint8_t>> cases = {{}, {'h', 'i'}, damaged};
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_FALSE(game::replay::watchReplay(e, bytes, &error));
    EXPECT_FALSE(error.empty());
    e.runFrame(1.0f / 60);
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(e.renderer().shownPicture(), nullptr);
  }
}

// The board's rows of runs whose replays are kept wear a play button that opens the
// viewer; rows without one wear none.
TEST_F(Viewer, TheBoardsRowsWithAKeptReplayOpenIt) {
  {
    game::replay::Recorder rec(e, {true, ""});
    ASSERT_TRUE(e.loadSceneNow("Jogo"));
    app::Autoplay bot(e, false);
    for (int f = 0; f < 20000 && rec.recording(); ++f) {
      bot.beforeFrame();
      e.runFrame(1.0f / 60.0f);
    }
    ASSERT_FALSE(rec.recording()) << "the bot's run ends";
  }
  eng::LocalLeaderboard& board = *e.services().localLeaderboard();
  board.reportScore(1, "CgkIu7XK9ZsPEAIQAQ");  // a height with no replay
  ASSERT_TRUE(e.loadSceneNow("Menu"));
  e.runFrame(1.0f / 60);
  tap(game::menu::kLeaderboardButton);
  std::vector<std::string> actions;
  for (const auto& b : e.renderer().reachableButtons())
    if (b.button->gameObject().name() == "Assistir") actions.push_back(b.button->action);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].rfind("AssistirArquivo.Assistir(", 0), 0u) << actions[0];
  tap("Assistir");
  ASSERT_NE(viewer(), nullptr);
  EXPECT_GT(viewer()->run()->frameCount(), 0u);
}

// Which kept replay answers which entry of a board.
TEST(KeptReplays, AnEntryGetsTheReplayOfItsOwnRun) {
  using game::replay::HeightAt;
  using game::replay::KeptReplay;
  const std::vector<KeptReplay> kept = {
      {"a/000003.replay", 120, false, false, 7, 10'000},
      {"a/best.replay", 120, false, false, 7, 10'000},  // the same run as the best
      {"a/000002.replay", 80, false, false, 6, 9'000},
      {"a/000001.replay", 80, false, false, 5, 2'000},
  };
  struct Case {
    const char* what;
    std::vector<HeightAt> entries;
    std::vector<std::optional<std::string>> want;
  };
  const Case cases[] = {
      {"each its own, nearest in time", {{120, 10'001}, {80, 1'990}, {80, 9'100}},
       {"a/000003.replay", "a/000001.replay", "a/000002.replay"}},
      {"one run answers one entry", {{120, 10'000}, {120, 10'002}}, {"a/000003.replay", std::nullopt}},
      {"another height", {{121, 10'000}}, {std::nullopt}},
      {"too far apart in time", {{80, 2'000 + game::replay::kSameRunSeconds + 1}}, {std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::replay::replaysOf(c.entries, kept), c.want) << c.what;
}

// A side run played beside a run leaves the run exactly as it would have gone.
TEST(SideRun, PlayedBesideARunLeavesItAsItWouldHaveGone) {
  const std::vector<std::uint8_t> other = recordBotRun(9, 800);
  const auto hashes = [&](bool beside) {
    testsupport::TestEngine t(21);
    game::registerScenes(t.engine, {});
    t.engine.loadSceneNow("Jogo");
    std::unique_ptr<game::replay::SideRun> side;
    if (beside) side = game::replay::SideRun::open(other);
    app::Autoplay bot(t.engine, false);
    std::vector<std::uint64_t> out;
    for (int f = 0; f < 600; ++f) {
      bot.beforeFrame();
      t.engine.runFrame(1.0f / 60.0f);
      if (side) side->step();
      if (f % 50 == 0) out.push_back(game::replay::standingOf(t.engine).stateHash);
    }
    return out;
  };
  EXPECT_EQ(hashes(true), hashes(false));
}

}  // namespace
