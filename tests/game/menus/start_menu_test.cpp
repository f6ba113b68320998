/*
 * Builds the start menu from saved records, taps its buttons with pointer events and reads the
 * outcome from labels, the active scene and the wallet file. Records must be stored before the
 * menu is opened, because the labels take their text once.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/initial_records.h"
#include "game/scenes/menu_scene.h"
#include "game/state/moedas_script.h"
#include "game/state/record_keeping.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

namespace {

struct StartMenu : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  int runLoads = 0;

  // The "Jogo" scene here only counts its loads, so a tap on play can be checked without building
  // a run.
  void open(bool debug) {
    e.scenes().add("Menu", 0, [debug](eng::Engine& en) { game::buildMenu(en, game::GameSettings{debug}); });
    e.scenes().add("Jogo", 1, [this](eng::Engine&) { ++runLoads; });
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    e.runFrame(1.0f / 60);
  }
  // Begins with the initial records and overrides only the given numbers, so the record names and
  // other fields stay as the game expects them.
  void store(int best, int coins, int rubies) {
    game::SaveData save = game::initialRecords().save;
    save.TopScoreS = best;
    ASSERT_TRUE(game::saveRecord(e, save));
    game::MoedasData wallet = game::initialRecords().coins;
    wallet.Coins = coins;
    wallet.Rubi = rubies;
    ASSERT_TRUE(game::saveRecord(e, wallet));
  }
  // A missing object or label gives a text naming it, so the comparison fails readably instead of
  // dereferencing null.
  std::string text(const char* name) const {
    eng::GameObject* o = e.find(name);
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "(no label " + std::string(name) + ")";
  }
  // A finger down and up at the middle of the named button.
  bool tap(const char* name) {
    eng::GameObject* o = e.find(name);
    if (!o || !o->getComponent<eng::Button>()) return false;
    const eng::Vec2 at = o->getComponent<eng::UiRect>()->canvasCenter();
    e.renderer().pointerDown(0, at);
    e.renderer().pointerUp(0, at);
    return true;
  }
  // Reads the file rather than the live wallet, so it proves a save. A missing or unreadable file
  // gives -1, which cannot be mistaken for an empty wallet's 0.
  int coinsOnDisk() {
    game::MoedasData read;
    auto bytes = eng::readWholeFile(e.dataDir() + "/" + *game::initialRecords().coins.coinsName + ".Coins0");
    if (!bytes || eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded) return -1;
    return read.Coins;
  }
};

TEST_F(StartMenu, FirstLaunchShowsTheInitialBalancesAndBestHeight) {
  open(false);
  EXPECT_EQ(text("MaiorAltura"), "0m");
  EXPECT_EQ(text("Moedas"), "0");
  EXPECT_EQ(text("Rubis"), "0");
}

TEST_F(StartMenu, ShowsTheSavedBestHeightAndBalances) {
  store(250, 1234, 7);
  open(false);
  EXPECT_EQ(text("MaiorAltura"), "250m");
  EXPECT_EQ(text("Moedas"), "1234");
  EXPECT_EQ(text("Rubis"), "7");
  EXPECT_EQ(text("Titulo"), "ALTURA");
}

TEST_F(StartMenu, TheLabelsAreSetOnceAndDoNotFollowLaterChanges) {
  store(250, 1234, 7);
  open(false);
  // The wallet changes from 1234 to 99 behind the menu, and a whole frame passes without the label
  // following.
  game::MoedasScript::instance->activeCoins.Coins = 99;
  e.runFrame(1.0f / 60);
  EXPECT_EQ(text("Moedas"), "1234");
}

TEST_F(StartMenu, PlayLoadsTheRunAfterTheFrame) {
  open(false);
  ASSERT_TRUE(tap(game::menu::kPlayButton));
  // The tap only requests the scene; the change comes with the next frame.
  EXPECT_EQ(e.scenes().active().name, "Menu");
  e.runFrame(1.0f / 60);
  EXPECT_EQ(e.scenes().active().name, "Jogo");
  EXPECT_EQ(runLoads, 1);
}

// Starting at 20 tells adding from setting: 20 becomes 10020, then 20020. No frame runs in
// between, so the tap itself adds and saves.
TEST_F(StartMenu, TheTestCoinsButtonAddsTenThousandAndSaves) {
  store(0, 20, 0);
  open(true);
  ASSERT_TRUE(tap(game::menu::kTestCoinsButton));
  EXPECT_EQ(game::MoedasScript::instance->activeCoins.Coins, 10020);
  EXPECT_EQ(coinsOnDisk(), 10020);
  ASSERT_TRUE(tap(game::menu::kTestCoinsButton));
  EXPECT_EQ(coinsOnDisk(), 20020);
}

TEST_F(StartMenu, TheTestCoinsButtonIsOnlyThereWhenTestActionsAreReachable) {
  open(false);
  // Without NDEBUG this asks only that the button and the function agree; with NDEBUG the checks
  // below also require both to say no.
  EXPECT_EQ(e.find(game::menu::kTestCoinsButton) != nullptr, game::testActionsReachable(game::GameSettings{false}));
  EXPECT_TRUE(game::testActionsReachable(game::GameSettings{true}));
#ifdef NDEBUG
  EXPECT_FALSE(game::testActionsReachable(game::GameSettings{false}));
  EXPECT_FALSE(tap(game::menu::kTestCoinsButton));
  // Nothing was stored in this test, so -1 shows that the failed tap wrote no wallet.
  EXPECT_EQ(coinsOnDisk(), -1);
#endif
}

TEST_F(StartMenu, TheBigButtonsAreEasyToHit) {
  // Opened with test actions on, since the loop dereferences both buttons without a null check.
  open(true);
  for (const char* name : {game::menu::kPlayButton, game::menu::kTestCoinsButton}) {
    const auto* rect = e.find(name)->getComponent<eng::UiRect>();
    EXPECT_GE(rect->size.y, 120) << name;
    // Wholly on the canvas.
    const eng::Vec2 c = rect->canvasCenter();
    // A button 120 high needs its middle at y 60 or more to pass.
    EXPECT_GE(c.y - rect->size.y / 2, 0) << name;
    EXPECT_LE(c.x + rect->size.x / 2, 1080) << name;
  }
}

}  // namespace
