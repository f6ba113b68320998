/*
 * Tests of the missions scene, from the records it loads to the files it writes. A test saves a
 * best height and perhaps a wallet, opens the scene for one frame, then taps a button or calls the
 * manager. What follows is checked in three places: the look of each mission, the wallet held in
 * memory and the record files read back from disk. Records have to be stored before the scene is
 * opened, since it reads them on loading. Changes made by a tap reach the buttons only on the next
 * frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/scenes/initial_records.h"
#include "game/scenes/missoes_scene.h"
#include "game/shops/miision_manager.h"
#include "game/state/moedas_script.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/prefs.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

namespace {

using game::missoes::kMissions;
// Signed, so it compares with the int loop counters and also serves as the first index past the
// end.
constexpr int kCount = static_cast<int>(std::size(kMissions));

struct Missions : ::testing::Test {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;

  void SetUp() override { e.scenes().add("Missoes", 5, game::buildMissoes); }

  // Starts from the initial record so that only the best height differs from a first launch.
  void storeBest(int best) {
    game::SaveData save = game::initialRecords().save;
    save.TopScoreS = best;
    ASSERT_TRUE(game::saveRecord(e, save));
  }
  void storeCoins(int coins) {
    game::MoedasData wallet = game::initialRecords().coins;
    wallet.Coins = coins;
    ASSERT_TRUE(game::saveRecord(e, wallet));
  }
  void open() {
    ASSERT_TRUE(e.loadSceneNow("Missoes"));
    e.runFrame(1.0f / 60);
  }
  // Usable only once open() has loaded the scene, as neither the object nor its component is
  // checked.
  game::Miision_Manager& manager() const { return *e.find("Missoes")->getComponent<game::Miision_Manager>(); }
  // Reads the object's own flag, whatever its parents are doing; an object that does not exist
  // counts as hidden.
  bool shown(const char* prefix, int i) const {
    eng::GameObject* o = e.find(prefix + std::to_string(i));
    return o && o->activeSelf();
  }
  // A missing label comes back as a message with its name, so a failed comparison says which one
  // was absent.
  std::string text(const std::string& name) const {
    eng::GameObject* o = e.find(name);
    auto* l = o ? o->getComponent<eng::Label>() : nullptr;
    return l ? l->text : "(no label " + name + ")";
  }
  // Looks the way a player sees it: the not-yet look, the collect button or the done mark.
  std::string look(int i) const {
    const bool a = shown(game::missoes::kNotYet, i), b = shown(game::missoes::kCollect, i),
               c = shown(game::missoes::kDone, i);
    // Exactly one of the three objects may be active. None or several of them give "mixed", which
    // no test expects.
    if (a && !b && !c) return "not yet";
    if (!a && b && !c) return "collect";
    if (!a && !b && c) return "done";
    return "mixed";
  }
  // Sends a press and release to the middle of the button, so the tap takes the same way as a
  // finger. True means only that the tap was sent; false means that the button is missing or
  // hidden, be it by itself or by a parent.
  bool tapCollect(int i) {
    eng::GameObject* o = e.find(game::missoes::kCollect + std::to_string(i));
    if (!o || !o->activeInHierarchy()) return false;
    const eng::Vec2 at = o->getComponent<eng::UiRect>()->canvasCenter();
    e.renderer().pointerDown(0, at);
    e.renderer().pointerUp(0, at);
    return true;
  }
  // The wallet and the missions are separate records with their own base names. ".Coins0" selects
  // the wallet's name and any other suffix the missions' name.
  std::string path(const char* suffix) const {
    const std::string name = std::string(suffix) == ".Coins0" ? *game::initialRecords().coins.coinsName
                                                              : *game::initialRecords().missi.saveName;
    return e.dataDir() + "/" + name + suffix;
  }
  // Gives -1 when the file is missing or does not load, which keeps a failed read apart from an
  // empty wallet.
  int coinsOnDisk() const {
    game::MoedasData read;
    auto bytes = eng::readWholeFile(path(".Coins0"));
    if (!bytes || eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded) return -1;
    return read.Coins;
  }
  // An empty list stands for a missing file, one that does not load or a record without its list.
  std::vector<int> statesOnDisk() const {
    game::MissiData read;
    auto bytes = eng::readWholeFile(path(".MissiM"));
    if (!bytes || eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded || !read.MissiSave) return {};
    return *read.MissiSave;
  }
};

TEST_F(Missions, AFreshInstallShowsEveryMissionNotYetWithItsReward) {
  open();
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(look(i), "not yet");
    EXPECT_EQ(text(game::missoes::kReward + std::to_string(i)), std::to_string(kMissions[i].valor));
  }
  EXPECT_EQ(text(game::missoes::kCoins), "0");
  EXPECT_EQ(text(game::missoes::kRubies), "0");
  EXPECT_FALSE(eng::fileExists(path(".MissiM")));  // nothing is written by a visit
}

// The heights sit on both sides of a limit: 99 opens nothing and 100 opens mission 0, 499 still
// opens one and 500 opens two. Nothing is collected in the loop, so a case leaves only its best
// height behind, and the next one overwrites it.
TEST_F(Missions, TheBestHeightDecidesWhichRewardsAreWaiting) {
  const struct {
    int best;
    int collectable;  // missions 0 .. collectable-1 can be collected
  } cases[] = {{0, 0}, {99, 0}, {100, 1}, {499, 1}, {500, 2}, {1000, 3}, {2499, 4}, {4999, 5}, {5000, 6}, {90000, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.best);
    storeBest(c.best);
    open();
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(look(i), i < c.collectable ? "collect" : "not yet") << i;
  }
}

TEST_F(Missions, CollectingPaysOnceSavingTheWalletBeforeTheMissions) {
  storeBest(600);
  storeCoins(20);
  open();
  const bool wasOn = eng::logEnabled();
  // The order of the two saves is read from the log, so logging has to be on and stderr captured
  // before the tap. The former setting is put back afterwards.
  eng::setLogEnabled(true);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(tapCollect(1));
  const std::string log = testing::internal::GetCapturedStderr();
  eng::setLogEnabled(wasOn);

  const auto wallet = log.find("wallet saved"), missions = log.find("missions saved");
  ASSERT_NE(wallet, std::string::npos) << log;
  ASSERT_NE(missions, std::string::npos) << log;
  EXPECT_LT(wallet, missions);
  EXPECT_EQ(coinsOnDisk(), 20 + kMissions[1].valor);
  // A best of 600 reaches missions 0 and 1. The first is waiting (1), the second was just
  // collected (2) and the other four are still 0.
  EXPECT_EQ(statesOnDisk(), (std::vector<int>{1, 2, 0, 0, 0, 0}));

  EXPECT_EQ(look(1), "collect");  // the buttons follow on the next frame
  e.runFrame(1.0f / 60);
  EXPECT_EQ(look(1), "done");
  EXPECT_EQ(look(0), "collect");
  EXPECT_EQ(text(game::missoes::kCoins), std::to_string(20 + kMissions[1].valor));

  // The button is gone; a tap that still reaches the action pays nothing.
  EXPECT_FALSE(tapCollect(1));
  // With the wallet file gone, another save would show as the file coming back. The manager is
  // called directly because the button can no longer be tapped.
  std::filesystem::remove(path(".Coins0"));
  manager().selectChar(1);
  EXPECT_EQ(game::MoedasScript::instance->activeCoins.Coins, 20 + kMissions[1].valor);
  EXPECT_FALSE(eng::fileExists(path(".Coins0")));
}

TEST_F(Missions, AMissionAboveTheBestHeightOrOutOfRangePaysNothing) {
  storeBest(100);
  storeCoins(5);
  open();
  // A best of 100 reaches mission 0 alone, so 1 and 5 are real missions still out of reach, while
  // -1, kCount and 99 are no missions at all.
  for (int i : {1, 5, -1, kCount, 99}) manager().selectChar(i);
  EXPECT_EQ(game::MoedasScript::instance->activeCoins.Coins, 5);
  EXPECT_FALSE(eng::fileExists(path(".MissiM")));
}

TEST_F(Missions, ACollectedMissionStaysCollectedAfterARelaunchKeepingItsLabel) {
  storeBest(150);
  open();
  ASSERT_TRUE(tapCollect(0));

  // Coming back reads every record from its file again, as a relaunch does.
  ASSERT_TRUE(e.loadSceneNow("Missoes"));
  // The scene writes each label's reward when it is built; a collected mission's label
  // is left as it is from then on, an open one is written again before the first frame.
  for (int i : {0, 1}) e.find(game::missoes::kReward + std::to_string(i))->getComponent<eng::Label>()->text = "x";
  e.runFrame(1.0f / 60);
  EXPECT_EQ(look(0), "done");
  EXPECT_EQ(text(game::missoes::kReward + std::string("0")), "x");
  EXPECT_EQ(text(game::missoes::kReward + std::string("1")), std::to_string(kMissions[1].valor));
  // No wallet was stored here, so the balance starts at 0 and the file holds the reward alone,
  // paid once.
  EXPECT_EQ(coinsOnDisk(), kMissions[0].valor);
}

TEST_F(Missions, CaptionsFollowTheLanguage) {
  const struct {
    int idioma;
    const char* title;
    const char* first;
    const char* last;
  } cases[] = {{0, "Missões", "Alcance 100 metros", "Alcance 5.000 metros"},
               {1, "Missions", "Reach 100 meters", "Reach 5.000 meters"},
               {7, "Missions", "Reach 100 meters", "Reach 5.000 meters"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idioma);
    // Set before open(), as the captions are checked after a fresh load of the scene. The 7 shows
    // that a number without captions of its own gets the English ones.
    e.prefs().setInt(game::prefs::kIdioma, c.idioma);
    open();
    EXPECT_EQ(text("TituloTexto"), c.title);
    EXPECT_EQ(text(game::missoes::kCaption + std::string("0")), c.first);
    EXPECT_EQ(text(game::missoes::kCaption + std::to_string(kCount - 1)), c.last);
  }
  // The loop ended on language 7, so the scene still open has English captions.
  EXPECT_EQ(text(game::missoes::kCaption + std::string("2")), "Reach 1.000 meters");
}

}  // namespace
