/*
 * Pins down how records go to disk and come back: exact bytes, file names, backups, damaged input
 * and refused writes. A save writes XML into a file called by the record's own name plus its
 * type's suffix and keeps the file it replaces as .bak. A load looks under the name the record
 * already holds; a damaged file is moved aside and the backup tried before the initial values are
 * left in force. Tests go through run.load() and the keeper's SaveM(), or call saveRecord and
 * loadRecord directly. The last two need no disk and work on values in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "game/scenes/initial_records.h"
#include "game/state/record_keeping.h"
#include "game/state/records.h"
#include "game/state/stand_in_run.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/storage.h"
#include "platform/storage/xml_record.h"
#include "support/disk_stand_in.h"
#include "support/hostile_files.h"

namespace {

constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// Begins with a space so that it can follow the root name directly.
constexpr const char* kNs =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// Wraps a body the way the writer does: doc("CenaData", "") gives the declaration line, the
// opening CenaData tag with its namespaces, and the closing tag. The body has to bring its own
// indentation and line ends.
std::string doc(const std::string& root, const std::string& body) {
  return kDecl + ("<" + root + kNs + ">\n") + body + "</" + root + ">\n";
}

std::vector<std::string> filesIn(const std::string& dir) { return testsupport::namesIn(dir); }

struct RecordFiles : ::testing::Test {
  standin::StandInRun run;
  eng::Engine& e = run.e;

  // Saves the record and reads back the file named after it: the name Save01 with the suffix .save
  // gives Save01.save. A record without a name is looked up under the suffix alone, and a file
  // that is not there gives "(no file)", which matches no expected document.
  template <class R>
  std::string savedBytes(R record) {
    EXPECT_TRUE(game::saveRecord(e, record));
    return run.file(record.nameField().value_or("") + R::kSuffix).value_or("(no file)");
  }
};

// ---- the bytes of each record file ----

TEST_F(RecordFiles, EachRecordIsWrittenInItsExactFormUnderItsOwnName) {
  game::SaveData save;
  save.saveName = "Save01";
  save.TopScoreS = 57;
  EXPECT_EQ(savedBytes(save), doc("SaveData",
                                  "  <saveName>Save01</saveName>\n"
                                  "  <TopScoreS>57</TopScoreS>\n"));

  game::MoedasData coins;
  coins.coinsName = "Carteira";
  coins.Coins = 25;
  coins.Rubi = 3;
  coins.Dinheiro = 5;
  coins.Ms = 5;
  coins.Mz = -1;
  coins.Md = 0;
  coins.Mf = 2147483647;
  EXPECT_EQ(savedBytes(coins), doc("MoedasData",
                                   "  <coinsName>Carteira</coinsName>\n"
                                   "  <Coins>25</Coins>\n"
                                   "  <Rubi>3</Rubi>\n"
                                   "  <Dinheiro>5</Dinheiro>\n"
                                   "  <Ms>5</Ms>\n"
                                   "  <Mz>-1</Mz>\n"
                                   "  <Md>0</Md>\n"
                                   "  <Mf>2147483647</Mf>\n"));

  game::LojaDataD loja;
  loja.saveName = "Loja01";
  loja.PersoSave = std::vector<int>{2, 0, 1};
  EXPECT_EQ(savedBytes(loja), doc("LojaDataD",
                                  "  <saveName>Loja01</saveName>\n"
                                  "  <PersoSave>\n"
                                  "    <int>2</int>\n"
                                  "    <int>0</int>\n"
                                  "    <int>1</int>\n"
                                  "  </PersoSave>\n"));

  game::CenaData cena;
  cena.saveName = "Cena01";
  // An array that is there but empty still gets its element, in the self-closed form.
  cena.CenaSave = std::vector<int>{};
  EXPECT_EQ(savedBytes(cena), doc("CenaData",
                                  "  <saveName>Cena01</saveName>\n"
                                  "  <CenaSave />\n"));

  // No name at all: the element is left out and the file is the suffix alone.
  game::MissiData missi;
  missi.MissiSave = std::vector<int>{0, 1, 2};
  EXPECT_EQ(savedBytes(missi), doc("MissiData",
                                   "  <MissiSave>\n"
                                   "    <int>0</int>\n"
                                   "    <int>1</int>\n"
                                   "    <int>2</int>\n"
                                   "  </MissiSave>\n"));

  // Five saves leave exactly five files, the one starting with a dot listed first: nothing
  // temporary stays behind, and a first save makes no backup.
  EXPECT_EQ(filesIn(e.dataDir()), (std::vector<std::string>{".MissiM", "Carteira.Coins0", "Cena01.Cena",
                                                            "Loja01.LojaSav", "Save01.save"}));
}

TEST_F(RecordFiles, TextIsEscapedAndReadsBackTheSame) {
  game::SaveData save;
  save.saveName = "Tom & Jerry <1>";
  EXPECT_NE(savedBytes(save).find("<saveName>Tom &amp; Jerry &lt;1&gt;</saveName>"), std::string::npos);

  game::SaveData back;
  // The name has to be set before loading, because it tells loadRecord which file to open.
  back.saveName = save.saveName;
  ASSERT_TRUE(game::loadRecord(e, back));
  EXPECT_EQ(back.saveName, "Tom & Jerry <1>");
}

TEST_F(RecordFiles, EveryRecordRoundTrips) {
  game::InitialRecords r = game::initialRecords();
  r.save.TopScoreS = 321;
  r.coins.Coins = 1234;
  r.coins.Rubi = 56;
  r.coins.Dinheiro = 7;
  r.coins.Ms = 7;
  r.coins.Mz = -8;
  r.coins.Md = 9;
  // The lower limit of an int has to survive the trip through text, sign included.
  r.coins.Mf = INT_MIN;
  r.loja.Comprado(5);
  r.loja.PodeComprar(6);
  r.cena.Comprado2(3);
  r.missi.PodePegar(1);
  r.missi.Feito(0);
  ASSERT_TRUE(game::saveRecord(e, r.save));
  ASSERT_TRUE(game::saveRecord(e, r.coins));
  ASSERT_TRUE(game::saveRecord(e, r.loja));
  ASSERT_TRUE(game::saveRecord(e, r.cena));
  ASSERT_TRUE(game::saveRecord(e, r.missi));

  // Loading starts from untouched initial records, so the changed values can have come only from
  // the files.
  game::InitialRecords back = game::initialRecords();
  ASSERT_TRUE(game::loadRecord(e, back.save));
  ASSERT_TRUE(game::loadRecord(e, back.coins));
  ASSERT_TRUE(game::loadRecord(e, back.loja));
  ASSERT_TRUE(game::loadRecord(e, back.cena));
  ASSERT_TRUE(game::loadRecord(e, back.missi));
  EXPECT_EQ(eng::writeRecordXml(back.save), eng::writeRecordXml(r.save));
  EXPECT_EQ(eng::writeRecordXml(back.coins), eng::writeRecordXml(r.coins));
  EXPECT_EQ(back.loja.PersoSave, r.loja.PersoSave);
  EXPECT_EQ(back.cena.CenaSave, r.cena.CenaSave);
  EXPECT_EQ(back.missi.MissiSave, r.missi.MissiSave);
}

// ---- what the keepers do on first launch and with other files ----

TEST_F(RecordFiles, FirstLaunchRunsOnTheInitialRecordsAndTheFirstWalletChangeCreatesItsFile) {
  run.wallet = game::initialRecords().coins;
  run.best = game::initialRecords().save;
  run.load("Menu");
  run.frames(3);
  EXPECT_FALSE(run.controller->hasLoaded);
  EXPECT_EQ(run.keeper->activeCoins.Coins, game::initialRecords().coins.Coins);
  // Loading and running three frames creates no file; the save below does, and just for the
  // wallet.
  EXPECT_TRUE(filesIn(e.dataDir()).empty());

  run.keeper->activeCoins.Coins += 100;
  run.keeper->SaveM();
  EXPECT_EQ(filesIn(e.dataDir()), (std::vector<std::string>{"Carteira.Coins0"}));
}

TEST_F(RecordFiles, ShortArraysAreFilledFromTheInitialRecordLongerOnesKeepTheirLength) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<int> initial;
    std::vector<int> expected;
  };
  const std::string three = "  <PersoSave><int>2</int><int>0</int><int>1</int></PersoSave>\n";
  // The file's entries come first and the initial record supplies the rest by position: 2, 0, 1
  // read into 0, 0, 0, 2, 1 gives 2, 0, 1, 2, 1. A file longer than the initial array keeps its
  // length, so a single 0 also becomes 2, 0, 1.
  const Case cases[] = {
      {"the 2, 0, 1 example into 3 entries", three, {0, 0, 0}, {2, 0, 1}},
      {"into fewer entries", three, {0}, {2, 0, 1}},
      {"into more entries", three, {0, 0, 0, 2, 1}, {2, 0, 1, 2, 1}},
      {"an empty array", "  <PersoSave />\n", {2, 1}, {2, 1}},
      {"no array element", "", {2, 1}, {2, 1}},
  };
  for (const Case& c : cases) {
    run.write("Loja01.LojaSav", doc("LojaDataD", "  <saveName>Loja01</saveName>\n" + c.body));
    game::LojaDataD loja;
    loja.saveName = "Loja01";
    loja.PersoSave = c.initial;
    EXPECT_TRUE(game::loadRecord(e, loja)) << c.what;
    EXPECT_EQ(loja.PersoSave, c.expected) << c.what;
  }
}

TEST_F(RecordFiles, AShortSkinArrayKeepsTheConfiguredEntriesBeyondIt) {
  run.write("Loja01.LojaSav", doc("LojaDataD", "  <saveName>Loja01</saveName>\n"
                                               "  <PersoSave><int>2</int><int>2</int><int>1</int></PersoSave>\n"));
  game::LojaDataD loja = game::initialRecords().loja;
  ASSERT_TRUE(game::loadRecord(e, loja));
  ASSERT_EQ(loja.PersoSave->size(), 21u);
  EXPECT_EQ(loja.state(1), 2);
  EXPECT_EQ(loja.state(2), 1);
  EXPECT_EQ(loja.state(3), 0);
  EXPECT_EQ(loja.state(20), 2);  // owned from the start
}

TEST_F(RecordFiles, ADifferentNameInTheFileSendsTheNextSaveToThatName) {
  // The file is found under Carteira but names itself Outra. The load takes that name over, so the
  // save with 41 goes to Outra.Coins0 and Carteira.Coins0 stays at 40.
  run.write("Carteira.Coins0", doc("MoedasData", "  <coinsName>Outra</coinsName>\n  <Coins>40</Coins>\n"));
  run.load("Menu");
  EXPECT_EQ(run.keeper->activeCoins.Coins, 40);
  run.keeper->activeCoins.Coins = 41;
  run.keeper->SaveM();
  EXPECT_NE(run.file("Outra.Coins0").value_or("").find("<Coins>41</Coins>"), std::string::npos);
  EXPECT_NE(run.file("Carteira.Coins0").value_or("").find("<Coins>40</Coins>"), std::string::npos);
}

TEST_F(RecordFiles, ANameThatWouldLeaveTheDataDirectoryIsRefused) {
  // The name in the file becomes part of a path at the next save, so separators, "..", absolute
  // paths, backslashes, control characters and overlong names must be turned down.
  const std::vector<std::string> names{"../fora", "../../etc/passwd", "sub/dir", "..", "/tmp/abs", "a\\b", "tab\there",
                                       std::string(256, 'n'),  // no file system takes a file name this long
                                       std::string(eng::kMaxFileStemBytes + 1, 'n')};
  for (const std::string& name : names) {
    run.write("Carteira.Coins0", doc("MoedasData", "  <coinsName>" + name + "</coinsName>\n"
                                                   "  <Coins>40</Coins>\n"));
    run.load("Menu");
    EXPECT_EQ(run.keeper->activeCoins.coinsName, "Carteira") << name;
    EXPECT_EQ(run.keeper->activeCoins.Coins, 40) << name;  // the rest of the file is fine
    run.keeper->SaveM();
    // The save replaced the file just written, which became the .bak. These two are the whole
    // directory, so nothing was saved in it under the refused name.
    EXPECT_EQ(filesIn(e.dataDir()), (std::vector<std::string>{"Carteira.Coins0", "Carteira.Coins0.bak"})) << name;
  }
}

TEST_F(RecordFiles, AFileWithoutItsNameKeepsSavingWhereItWasRead) {
  // The element is left out, self-closed, or has empty text; in each form the name that was asked
  // for stays.
  for (const char* nameElement : {"", "  <coinsName />\n", "  <coinsName></coinsName>\n"}) {
    run.write("Carteira.Coins0", doc("MoedasData", std::string(nameElement) + "  <Coins>40</Coins>\n"));
    run.load("Menu");
    EXPECT_EQ(run.keeper->activeCoins.coinsName, "Carteira") << nameElement;
    run.keeper->SaveM();
    // An empty name taken from the file would have sent the save to the suffix alone, .Coins0.
    EXPECT_FALSE(eng::fileExists(run.path(".Coins0"))) << nameElement;
    run.load("Menu");
    EXPECT_EQ(run.keeper->activeCoins.Coins, 40) << nameElement;
  }
}

// ---- files written by other programs ----

TEST_F(RecordFiles, OtherLayoutsOfTheSameFormAreRead) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string bom = "\xEF\xBB\xBF";
  // Line ends, white space around numbers, the order of elements, comments, and unknown elements
  // and attributes must not matter. Each case has to give the same wallet of 40 coins and 3
  // rubies.
  const Case cases[] = {
      {"a byte-order mark and CRLF line ends",
       bom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<MoedasData" + kNs +
           ">\r\n  <coinsName>Carteira</coinsName>\r\n  <Coins>40</Coins>\r\n  <Rubi>3</Rubi>\r\n</MoedasData>\r\n"},
      {"tabs and blank lines",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<MoedasData>\n\t<coinsName>Carteira</coinsName>\n\n\t\t<Coins>\n40\n"
       "</Coins>\n\t<Rubi> 3 </Rubi>\n</MoedasData>"},
      {"one line, no declaration",
       "<MoedasData><coinsName>Carteira</coinsName><Coins>40</Coins><Rubi>3</Rubi></MoedasData>"},
      {"other order, unknown elements and attributes",
       doc("MoedasData",
           "  <Extra>9</Extra>\n  <Rubi xsi:type=\"xsd:int\">3</Rubi>\n  <Lista><int>1</int></Lista>\n"
           "  <Coins>40</Coins>\n  <coinsName>Carteira</coinsName>\n  <!-- edited by hand -->\n")},
  };
  for (const Case& c : cases) {
    run.write("Carteira.Coins0", c.bytes);
    run.load("Menu");
    EXPECT_EQ(run.keeper->activeCoins.Coins, 40) << c.what;
    EXPECT_EQ(run.keeper->activeCoins.Rubi, 3) << c.what;
    EXPECT_EQ(run.keeper->activeCoins.coinsName, "Carteira") << c.what;
    EXPECT_FALSE(eng::fileExists(run.path("Carteira.Coins0.damaged"))) << c.what;
  }
}

TEST_F(RecordFiles, MissingElementsReadAsEmpty) {
  // These values must not show through: a number missing from a readable file becomes 0 and does
  // not keep the starting 50 or 7. This differs from a missing name or array, where the record
  // keeps what it had.
  run.wallet.Coins = 500;
  run.wallet.Rubi = 50;
  run.wallet.Mz = 7;
  run.write("Carteira.Coins0", doc("MoedasData", "  <coinsName>Carteira</coinsName>\n  <Coins>40</Coins>\n"));
  run.load("Menu");
  EXPECT_EQ(run.keeper->activeCoins.Coins, 40);
  EXPECT_EQ(run.keeper->activeCoins.Rubi, 0);
  EXPECT_EQ(run.keeper->activeCoins.Mz, 0);
}

// ---- damaged files ----

TEST_F(RecordFiles, AFileThatIsNotOneWalletRecordIsPutAsideAndTheInitialRecordStays) {
  const std::string good = doc("MoedasData", "  <coinsName>Carteira</coinsName>\n  <Coins>40</Coins>\n");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // 4294967336 is 2^32 + 40, which would pass for 40 if it were cut to 32 bits. Taking 5 bytes off
  // the good document leaves it ending in "</MoedasD", so even a break that late counts as damage.
  const Case cases[] = {
      {"not XML", "coins=40"},
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before its last tag", good.substr(0, good.size() - 5)},
      {"another root", doc("SaveData", "  <saveName>Carteira</saveName>\n  <TopScoreS>40</TopScoreS>\n")},
      {"a balance that is not a number", doc("MoedasData", "  <Coins>muitas</Coins>\n")},
      {"a balance past 32 bits", doc("MoedasData", "  <Coins>4294967336</Coins>\n")},
      {"a balance with a fraction", doc("MoedasData", "  <Coins>1.5</Coins>\n")},
      {"two records", good + "<MoedasData><Coins>41</Coins></MoedasData>\n"},
  };
  // 20 differs from the 40 in the good document, so a balance taken from a half-read file would be
  // noticed.
  run.wallet.Coins = 20;
  for (const Case& c : cases) {
    // Without this the next damaged file would be put aside under a numbered name, and the check
    // below would see the earlier one.
    std::filesystem::remove(run.path("Carteira.Coins0.damaged"));
    run.write("Carteira.Coins0", c.bytes);
    run.load("Menu");
    EXPECT_EQ(run.keeper->activeCoins.Coins, 20) << c.what;
    EXPECT_EQ(run.keeper->activeCoins.coinsName, "Carteira") << c.what;
    // Putting aside is a move: the bytes stay under .damaged and the original name is free for the
    // next save.
    EXPECT_FALSE(eng::fileExists(run.path("Carteira.Coins0"))) << c.what;
    EXPECT_EQ(run.file("Carteira.Coins0.damaged"), c.bytes) << c.what;
  }
}

TEST_F(RecordFiles, ADamagedArrayLeavesTheWholeInitialRecord) {
  // The name Outra is well formed and comes before the bad entry, yet it must not be taken over: a
  // load that fails leaves the record as it was passed in.
  run.write("Loja01.LojaSav", doc("LojaDataD", "  <saveName>Outra</saveName>\n"
                                               "  <PersoSave><int>2</int><int>dois</int></PersoSave>\n"));
  game::LojaDataD loja = game::initialRecords().loja;
  EXPECT_FALSE(game::loadRecord(e, loja));
  EXPECT_EQ(loja.saveName, "Loja01");
  EXPECT_EQ(loja.PersoSave, game::initialRecords().loja.PersoSave);
  EXPECT_TRUE(eng::fileExists(run.path("Loja01.LojaSav.damaged")));
}

TEST_F(RecordFiles, ADamagedFileGetsADebugLine) {
  // The log switch is shared by the whole test program, so the earlier setting is put back
  // afterwards.
  const bool wasOn = eng::logEnabled();
  eng::setLogEnabled(true);
  run.write("Carteira.Coins0", "junk");
  testing::internal::CaptureStderr();
  run.load("Menu");
  const std::string log = testing::internal::GetCapturedStderr();
  eng::setLogEnabled(wasOn);
  EXPECT_NE(log.find(run.path("Carteira.Coins0")), std::string::npos) << log;
  EXPECT_NE(log.find("damaged"), std::string::npos) << log;
}

TEST_F(RecordFiles, ADamagedFileFallsBackToItsBackupBeforeTheInitialRecord) {
  run.wallet.Coins = 20;
  run.load("Menu");
  run.keeper->activeCoins.Coins = 30;
  run.keeper->SaveM();
  run.keeper->activeCoins.Coins = 35;
  run.keeper->SaveM();  // 30 is the backup now
  // This replaces the 35 with a cut-off file, leaving 30 in the backup and 20 as the initial
  // balance. The load must settle on 30.
  run.write("Carteira.Coins0", "<MoedasData><Coins>3");

  run.load("Menu");
  EXPECT_EQ(run.keeper->activeCoins.Coins, 30);
  EXPECT_EQ(run.file("Carteira.Coins0.damaged"), "<MoedasData><Coins>3");

  // The next save starts a clean file again.
  run.keeper->SaveM();
  run.load("Menu");
  EXPECT_EQ(run.keeper->activeCoins.Coins, 30);
}

TEST_F(RecordFiles, EarlierDamagedFilesAreNeverOverwritten) {
  run.write("Carteira.Coins0", "first");
  run.load("Menu");
  run.write("Carteira.Coins0", "second");
  run.load("Menu");
  // The first damaged file keeps its name and the later one gets a number after it.
  EXPECT_EQ(run.file("Carteira.Coins0.damaged"), "first");
  EXPECT_EQ(run.file("Carteira.Coins0.damaged.1"), "second");
}

TEST_F(RecordFiles, EachSaveKeepsTheFileItReplacesAsABackup) {
  run.load("Menu");
  run.keeper->activeCoins.Coins = 1;
  run.keeper->SaveM();
  // The first save had no file to replace, so there is no backup yet; the second keeps the bytes
  // of the first under .bak.
  EXPECT_FALSE(eng::fileExists(run.path("Carteira.Coins0.bak")));
  const auto first = run.file("Carteira.Coins0");
  run.keeper->activeCoins.Coins = 2;
  run.keeper->SaveM();
  EXPECT_EQ(run.file("Carteira.Coins0.bak"), first);
  EXPECT_EQ(run.walletOnDisk()->Coins, 2);
}

// ---- a save cut short ----

TEST_F(RecordFiles, ACrashInTheMiddleOfASaveLeavesThePreviousFile) {
  run.load("Menu");
  run.keeper->activeCoins.Coins = 70;
  run.keeper->SaveM();
  const auto before = run.file("Carteira.Coins0");

  // What a crash while writing leaves behind: the new bytes half written beside the file.
  run.write("Carteira.Coins0.tmp", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MoedasData>\n  <coinsName>Car");
  // The load reads the finished file and ignores the .tmp beside it, so 70 comes back.
  run.load("Menu");
  EXPECT_EQ(run.keeper->activeCoins.Coins, 70);
  EXPECT_EQ(run.file("Carteira.Coins0"), before);

  // And the next save is not hindered by the leftover.
  run.keeper->activeCoins.Coins = 71;
  run.keeper->SaveM();
  EXPECT_EQ(run.walletOnDisk()->Coins, 71);
}

// The wallet in memory stays the truth while the disk refuses it: the next screen
// shows it, and it reaches the disk at the first chance.
TEST_F(RecordFiles, ASaveThatCannotBeWrittenLeavesTheFileWholeAndTheBalanceInForce) {
  struct Case {
    const char* what;
    testsupport::DiskStep step;
    int error;
  };
  // The two cases fail at different points of a save: when the temporary file is created and while
  // it is being filled.
  const Case cases[] = {
      {"read-only", testsupport::DiskStep::CreateTemp, EROFS},
      {"full", testsupport::DiskStep::Write, ENOSPC},
  };
  for (const Case& c : cases) {
    run.load("Menu");
    run.keeper->activeCoins.Coins = 70;
    run.keeper->SaveM();
    const auto before = run.file("Carteira.Coins0");
    {
      // The failure lasts as long as this object, so the disk works again once the inner block
      // ends.
      testsupport::DiskStandIn disk(testsupport::failEvery(c.step, c.error));
      run.keeper->activeCoins.Coins = 99;
      run.keeper->SaveM();
      EXPECT_EQ(run.file("Carteira.Coins0"), before) << c.what;
      // The file still holds 70 here, yet the load must keep 99: reading the file back would drop
      // the change that could not be saved.
      run.load("Menu");
      EXPECT_EQ(run.keeper->activeCoins.Coins, 99) << c.what;
      EXPECT_TRUE(e.storage().failing()) << c.what;
    }
    run.load("Menu");  // a change of screen tries again
    EXPECT_FALSE(e.storage().failing()) << c.what;
    EXPECT_EQ(run.walletOnDisk()->Coins, 99) << c.what;
  }
}

// ---- record operations ----

TEST(Balance, AdditionsStopAtThe32BitLimitsInsteadOfWrapping) {
  struct Case {
    int balance;
    long long amount;
    int expected;
  };
  // Sums past the range stop at its edge: INT_MAX - 5 plus 10000 gives INT_MAX, and INT_MIN + 1
  // minus 2 gives INT_MIN. The amount is a long long, so it may be wider than the balance it is
  // added to.
  const Case cases[] = {
      {20, 5, 25},
      {100, -30, 70},
      {INT_MAX - 5, 10000, INT_MAX},
      {INT_MAX, 1, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN + 1, -2, INT_MIN},
      {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::addToBalance(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
}

TEST(ShopEntries, EntryOperationsSetOneStateAndIgnoreNumbersOutsideTheArray) {
  game::LojaDataD loja;
  loja.PersoSave = std::vector<int>{0, 0, 0};
  // From 0, 0, 0, Comprado sets entry 0 to 2 and PodeComprar sets entry 2 to 1. The numbers 3 and
  // -1 lie outside the three entries and neither change nor lengthen the array.
  loja.Comprado(0);
  loja.PodeComprar(2);
  loja.Comprado(3);
  loja.Comprado(-1);
  EXPECT_EQ(loja.PersoSave, (std::vector<int>{2, 0, 1}));
  loja.NPodeComprar(0);
  EXPECT_EQ(loja.state(0), 0);
  EXPECT_EQ(loja.state(3), 0);

  game::CenaData cena;
  cena.Comprado2(0);  // no array at all
  // Without an array the operation does nothing; in particular it does not create one.
  EXPECT_FALSE(cena.CenaSave);
  cena.CenaSave = std::vector<int>{0, 0};
  cena.Comprado2(1);
  cena.PodeComprar2(0);
  EXPECT_EQ(cena.CenaSave, (std::vector<int>{1, 2}));
  cena.NPodeComprar2(0);
  EXPECT_EQ(cena.state(0), 0);

  game::MissiData missi;
  missi.MissiSave = std::vector<int>{0, 0, 0};
  // PodePegar sets 1, Feito 2 and NFeito 0. Feito(7) is outside the array and leaves it as it is.
  missi.PodePegar(0);
  missi.Feito(1);
  missi.Feito(7);
  missi.NFeito(2);
  EXPECT_EQ(missi.MissiSave, (std::vector<int>{1, 2, 0}));
}

}  // namespace
