#include "platform/storage/storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "platform/storage/atomic_file.h"
#include "platform/storage/sample_record.h"
#include "platform/storage/xml_record.h"
#include "platform/storage/scratch_dir.h"
#include "support/disk_stand_in.h"
#include "support/hostile_files.h"

namespace {

using testsupport::DiskStep;

SampleRecord withCoins(int coins) {
  SampleRecord r;
  r.saveName = "Carteira";
  r.coins = coins;
  return r;
}

struct Storage : ::testing::Test {
  ScratchDir dir;
  std::string wallet = dir.file("Carteira.Coins0");

  static bool save(eng::Storage& s, const std::string& path, SampleRecord r) {
    return s.saveRecord(path, SampleRecord::kRoot, eng::visitorOf(r));
  }
  // The record a launch of the game would start from.
  static SampleRecord load(eng::Storage& s, const std::string& path) {
    SampleRecord r;  // the initial record: 0 coins
    s.loadRecord(path, SampleRecord::kRoot, eng::visitorOf(r));
    return r;
  }
  // One launch on directory d: what it starts from.
  static SampleRecord launchOn(const std::string& d, const std::string& path) {
    eng::Storage s(d);
    return load(s, path);
  }
  SampleRecord launch() { return launchOn(dir.path(), wallet); }
};

TEST_F(Storage, ARecoveryLastsBeyondTheNextLaunch) {
  {
    eng::Storage s(dir.path());
    ASSERT_TRUE(save(s, wallet, withCoins(4000)));
    ASSERT_TRUE(save(s, wallet, withCoins(4000)));
  }
  writeRaw(wallet, "<SaveData><Coins>40");
  EXPECT_EQ(launch().coins, 4000);
  EXPECT_EQ(launch().coins, 4000);
  EXPECT_EQ(launch().coins, 4000);
  EXPECT_EQ(testsupport::namesIn(dir.path()),
            (std::vector<std::string>{"Carteira.Coins0", "Carteira.Coins0.bak", "Carteira.Coins0.damaged"}));
}

// A kill at every step the recovery takes: whichever it was, the next launch still
// finds the balance and puts the files in order.
TEST_F(Storage, AKillAtAnyStepOfARecoveryLosesNothing) {
  int killedAt = 0;
  for (int n = 1;; ++n) {
    ScratchDir own;
    const std::string file = own.file("Carteira.Coins0");
    {
      eng::Storage s(own.path());
      ASSERT_TRUE(save(s, file, withCoins(3000)));
      ASSERT_TRUE(save(s, file, withCoins(4000)));
      ASSERT_TRUE(save(s, file, withCoins(4000)));
    }
    writeRaw(file, "<SaveData><Coins>4");
    bool killed = false;
    {
      int steps = 0;
      testsupport::DiskStandIn disk(testsupport::killAtStep(n, steps));
      try {
        EXPECT_EQ(launchOn(own.path(), file).coins, 4000) << "no kill";
      } catch (const testsupport::SimulatedKill&) {
        killed = true;
        killedAt = n;
      }
    }
    EXPECT_EQ(launchOn(own.path(), file).coins, 4000) << "after a kill at step " << n;
    eng::Storage after(own.path());
    EXPECT_EQ(load(after, file).coins, 4000) << "two launches after a kill at step " << n;
    SampleRecord onDisk;
    ASSERT_EQ(eng::readRecordXml(eng::readWholeFile(file).value_or(""), onDisk), eng::RecordRead::Loaded) << n;
    EXPECT_EQ(onDisk.coins, 4000) << n;
    if (!killed) break;
  }
  EXPECT_GE(killedAt, 5) << "the recovery should take its steps through the seam";
}

TEST_F(Storage, OnlyOneStoreWritesIntoADirectory) {
  writeRaw(dir.file("Save01.save"), "damaged");
  auto first = std::make_unique<eng::Storage>(dir.path());
  eng::Storage second(dir.path());
  EXPECT_EQ(first->lock(), eng::Storage::Lock::Held);
  EXPECT_EQ(second.lock(), eng::Storage::Lock::HeldElsewhere);
  EXPECT_FALSE(second.writable());

  // The second one reads but changes nothing: no save, no repair, no settings.
  EXPECT_FALSE(save(second, wallet, withCoins(9)));
  EXPECT_TRUE(second.failing());
  EXPECT_EQ(load(second, dir.file("Save01.save")).coins, 0);
  second.prefs().setInt("Idioma", 1);
  second.retryPending();
  EXPECT_EQ(testsupport::namesIn(dir.path()), std::vector<std::string>{"Save01.save"});

  EXPECT_TRUE(save(*first, wallet, withCoins(5)));
  first.reset();
  eng::Storage third(dir.path());
  EXPECT_EQ(third.lock(), eng::Storage::Lock::Held);
  EXPECT_EQ(load(third, wallet).coins, 5);
}

// A save the disk refuses stays the truth: later loads see it, and it is written as
// soon as the disk takes it again.
TEST_F(Storage, ABlockedSaveIsKeptAndRetriedAtTheNextSave) {
  struct Case {
    const char* what;
    DiskStep step;
    int error;
  };
  const Case cases[] = {
      {"read-only", DiskStep::CreateTemp, EROFS},
      {"full", DiskStep::Write, ENOSPC},
      {"name too long for the file system", DiskStep::CreateTemp, ENAMETOOLONG},
  };
  for (const Case& c : cases) {
    ScratchDir own;
    const std::string file = own.file("Carteira.Coins0");
    const std::string other = own.file("Save01.save");
    eng::Storage s(own.path());
    ASSERT_TRUE(save(s, file, withCoins(10)));
    {
      testsupport::DiskStandIn disk(testsupport::failEvery(c.step, c.error));
      EXPECT_FALSE(save(s, file, withCoins(20))) << c.what;
      EXPECT_FALSE(s.retryPending()) << c.what;
      EXPECT_TRUE(s.failing()) << c.what;
      EXPECT_EQ(load(s, file).coins, 20) << c.what;  // memory, not the disk, is the truth
    }
    EXPECT_TRUE(save(s, other, withCoins(1))) << c.what;  // any save tries the blocked one again
    EXPECT_FALSE(s.failing()) << c.what;
    SampleRecord onDisk;
    ASSERT_EQ(eng::readRecordXml(eng::readWholeFile(file).value_or(""), onDisk), eng::RecordRead::Loaded);
    EXPECT_EQ(onDisk.coins, 20) << c.what;
    EXPECT_EQ(launchOn(own.path(), file).coins, 20) << c.what;
  }
}

// Whatever stands at a record's path is damage: moved aside, never blocked on, and
// the backup read in its place.
TEST_F(Storage, AnythingButASaneFileAtARecordPathIsDamage) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const std::string bigButValid =
      "<SaveData><Coins>77</Coins><!--" + std::string(eng::kMaxFileBytes, 'x') + "--></SaveData>";
  const Case cases[] = {
      {"a FIFO", testsupport::makeFifo},
      {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a link to a device", [](const std::string& p) { testsupport::makeLink("/dev/zero", p); }},
      {"a 12 GB file", [](const std::string& p) { testsupport::makeSparseFile(p, 12LL << 30); }},
      {"a record past the cap", [&](const std::string& p) { writeRaw(p, bigButValid); }},
  };
  for (const Case& c : cases) {
    ScratchDir own;
    const std::string file = own.file("Carteira.Coins0");
    {
      eng::Storage s(own.path());
      ASSERT_TRUE(save(s, file, withCoins(4000)));
      ASSERT_TRUE(save(s, file, withCoins(4000)));
    }
    std::filesystem::remove(file);
    c.make(file);
    SampleRecord read;
    EXPECT_TRUE(testsupport::returnsWithoutBlocking([&] { read = launchOn(own.path(), file); }, file)) << c.what;
    EXPECT_EQ(read.coins, 4000) << c.what;
    EXPECT_TRUE(eng::fileExists(file + ".damaged")) << c.what;
    EXPECT_EQ(launchOn(own.path(), file).coins, 4000) << c.what;
  }
}

}  // namespace

// Saves made inside one Change reach the disk as one, even when the disk refuses them
// for a while and the process dies at any step of the retry.
TEST_F(Storage, AChangeRefusedByAFullDiskIsRetriedAsOne) {
  for (int k = 1;; ++k) {
    ScratchDir d;
    const std::string coins = d.file("Carteira.Coins0"), shop = d.file("Loja01.LojaSav");
    int steps = 0;
    {
      auto store = std::make_unique<eng::Storage>(d.path());
      eng::Storage& s = *store;
      ASSERT_TRUE(save(s, coins, withCoins(500)));
      ASSERT_TRUE(save(s, shop, withCoins(0)));
      {
        testsupport::DiskStandIn full(testsupport::failEvery(DiskStep::Write, ENOSPC));
        eng::Storage::Change change(s);
        save(s, coins, withCoins(400));
        save(s, shop, withCoins(1));
        s.prefs().setInt("NewSk1", 2);
      }
      ASSERT_TRUE(s.failing());
      EXPECT_EQ(load(s, coins).coins, 400);  // what the game plays on meanwhile
      testsupport::DiskStandIn disk(testsupport::killAtStep(k, steps));
      try {
        s.retryPending();
      } catch (const testsupport::SimulatedKill&) {
        testsupport::DiskStandIn dead([](DiskStep, const std::string&) { return EIO; });
        store.reset();
      }
    }
    eng::Storage next(d.path());
    const bool paid = load(next, coins).coins == 400;
    EXPECT_EQ(paid, load(next, shop).coins == 1) << k;
    EXPECT_EQ(paid, next.prefs().getInt("NewSk1") == 2) << k;
    if (steps < k) {  // the retry ran to its end
      EXPECT_TRUE(paid);
      EXPECT_EQ(testsupport::namesIn(d.path()),
                (std::vector<std::string>{"Carteira.Coins0", "Carteira.Coins0.bak", "Loja01.LojaSav",
                                          "Loja01.LojaSav.bak", "preferences.txt"}));
      break;
    }
  }
}

TEST_F(Storage, AJournalThatDoesNotReadIsSetAsideUnapplied) {
  {
    eng::Storage s(dir.path());
    ASSERT_TRUE(save(s, wallet, withCoins(500)));
  }
  const std::string journal = dir.file(eng::Storage::kJournalName);
  for (const char* text : {"", "altura journal 1\nfile Carteira.Coins0 9999\n<x/>\nend\n",
                           "altura journal 1\nfile ../Carteira.Coins0 4\n<x/>\nend\n", "\xff\xfe binary"}) {
    writeRaw(journal, text);
    EXPECT_EQ(launch().coins, 500) << text;
    EXPECT_FALSE(eng::fileExists(journal)) << text;
  }
}

// A copy that may only read (another one saves) reads the state a journal describes
// and leaves the journal to the writer.
TEST_F(Storage, AReaderSeesWhatAJournalDescribes) {
  {
    eng::Storage s(dir.path());
    ASSERT_TRUE(save(s, wallet, withCoins(500)));
  }
  eng::Storage writer(dir.path());
  SampleRecord newer = withCoins(300);
  const std::string bytes = eng::writeRecordXml(SampleRecord::kRoot, eng::visitorOf(newer));
  writeRaw(dir.file(eng::Storage::kJournalName), "altura journal 1\nfile Carteira.Coins0 " +
                                                    std::to_string(bytes.size()) + "\n" + bytes +
                                                    "\nfile preferences.txt 9\nNewCen=2\n\nend\n");
  eng::Storage reader(dir.path());
  ASSERT_FALSE(reader.writable());
  EXPECT_EQ(load(reader, wallet).coins, 300);
  EXPECT_EQ(reader.prefs().getInt("NewCen"), 2);
  EXPECT_TRUE(eng::fileExists(dir.file(eng::Storage::kJournalName)));
}
