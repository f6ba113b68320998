/*
 * Exercises saving a file by way of a temporary that is swapped in, with an optional backup, and
 * also reading files, setting damaged ones aside and clearing leftovers. The tests work in scratch
 * directories, and many compare the full list of names there, so a forgotten temporary makes them
 * fail. DiskStandIn makes one chosen disk step fail while it is alive. It therefore sits in an
 * inner scope, and the checks after that scope see the real disk.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/storage/scratch_dir.h"
#include "support/disk_stand_in.h"
#include "support/hostile_files.h"

namespace {

using testsupport::DiskStep;
using testsupport::namesIn;

class StorageAtomicFile : public testing::Test {
 protected:
  ScratchDir dir;
  // Built from dir, so it has to be declared after it.
  std::string path = dir.file("data.bin");
};

TEST_F(StorageAtomicFile, WrittenBytesReadBackExactly) {
  // The explicit length keeps the zero byte in the middle and also takes in the literal's closing
  // zero, which makes 11 bytes.
  const std::string bytes("bin\0ary\r\n\xff", 11);
  ASSERT_TRUE(eng::writeFileAtomically(path, bytes, false));
  EXPECT_EQ(eng::readWholeFile(path), bytes);
  ASSERT_TRUE(eng::writeFileAtomically(path, "", false));
  // An empty file reads as an empty string, which is not the same as the empty optional given for
  // a file that cannot be read.
  EXPECT_EQ(eng::readWholeFile(path), "");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"data.bin"});
}

TEST_F(StorageAtomicFile, BackupHoldsTheFileJustReplaced) {
  ASSERT_TRUE(eng::writeFileAtomically(path, "one", true));
  // The first save replaces nothing, so there is nothing to back up.
  EXPECT_FALSE(eng::fileExists(path + ".bak"));
  ASSERT_TRUE(eng::writeFileAtomically(path, "two", true));
  EXPECT_EQ(eng::readWholeFile(path + ".bak"), "one");
  ASSERT_TRUE(eng::writeFileAtomically(path, "three", true));
  EXPECT_EQ(eng::readWholeFile(path), "three");
  // The backup goes back one save only: "one" is gone once "three" is in.
  EXPECT_EQ(eng::readWholeFile(path + ".bak"), "two");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"data.bin", "data.bin.bak"}));
}

// Whatever step of the new file fails, the old file and its backup stay as they were
// and nothing is left behind.
TEST_F(StorageAtomicFile, FailedWriteLeavesThePreviousFileIntact) {
  struct Case {
    const char* what;
    DiskStep step;
    int error;
  };
  // One case for each step of the new file, in the order a save takes them: create the temporary,
  // write it, sync it, rename it over the old file.
  const Case cases[] = {
      {"read-only directory", DiskStep::CreateTemp, EROFS},
      {"full disk", DiskStep::Write, ENOSPC},
      {"sync fails", DiskStep::Sync, EIO},
      {"the swap fails", DiskStep::Rename, EXDEV},
  };
  for (const Case& c : cases) {
    ScratchDir own;
    const std::string file = own.file("data.bin");
    // Two saves leave "old" in the file and "older" in the backup. If the failing third save had
    // refreshed the backup and not put it back, the backup would read "old".
    ASSERT_TRUE(eng::writeFileAtomically(file, "older", true));
    ASSERT_TRUE(eng::writeFileAtomically(file, "old", true));
    {
      testsupport::DiskStandIn disk(testsupport::failEvery(c.step, c.error));
      EXPECT_FALSE(eng::writeFileAtomically(file, "new", true)) << c.what;
    }
    EXPECT_EQ(eng::readWholeFile(file), "old") << c.what;
    EXPECT_EQ(eng::readWholeFile(file + ".bak"), "older") << c.what;
    EXPECT_EQ(namesIn(own.path()), (std::vector<std::string>{"data.bin", "data.bin.bak"})) << c.what;
  }
}

// The backup is a safety net: when it cannot be made the new file still goes in,
// since the bytes are whole on disk by then.
TEST_F(StorageAtomicFile, AFailedBackupStepDoesNotStopTheSave) {
  ASSERT_TRUE(eng::writeFileAtomically(path, "old", true));
  {
    // No hard links on this disk: the backup becomes a copy.
    testsupport::DiskStandIn disk(testsupport::failEvery(DiskStep::Link, EPERM));
    ASSERT_TRUE(eng::writeFileAtomically(path, "new", true));
  }
  EXPECT_EQ(eng::readWholeFile(path), "new");
  EXPECT_EQ(eng::readWholeFile(path + ".bak"), "old");

  std::filesystem::remove(path + ".bak");
  // A file cannot be renamed over a directory, so this time the backup fails whichever way it is
  // made. The save must still report success and leave no backup temporary behind.
  std::filesystem::create_directory(path + ".bak");  // nothing can go where the backup goes
  ASSERT_TRUE(eng::writeFileAtomically(path, "newer", true));
  EXPECT_EQ(eng::readWholeFile(path), "newer");
  EXPECT_TRUE(std::filesystem::is_directory(path + ".bak"));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"data.bin", "data.bin.bak"}));
}

TEST_F(StorageAtomicFile, WriteIntoAMissingDirectoryFails) {
  const std::string nowhere = dir.file("no/such/dir/data.bin");
  // The missing parent directories are not created on the way; the save just reports failure.
  EXPECT_FALSE(eng::writeFileAtomically(nowhere, "x", true));
  EXPECT_FALSE(eng::fileExists(nowhere));
}

// A link planted where an older build put its temporary files, pointing outside the
// data directory: saving never writes through it, never moves it, never removes it.
TEST_F(StorageAtomicFile, APlantedLinkIsNeverWrittenThrough) {
  ScratchDir outside;
  const std::string target = outside.file("precious.txt");
  writeRaw(target, "precious");
  ASSERT_TRUE(eng::writeFileAtomically(path, "old", true));
  // Planted after the first save, so the next two both replace a file and make a backup, which
  // puts both old names to the test.
  for (const std::string& name : {path + ".tmp", path + ".bak.tmp"}) testsupport::makeLink(target, name);

  ASSERT_TRUE(eng::writeFileAtomically(path, "new", true));
  ASSERT_TRUE(eng::writeFileAtomically(path, "newer", true));
  EXPECT_EQ(eng::readWholeFile(target), "precious");
  for (const std::string& name : {path + ".tmp", path + ".bak.tmp"}) {
    ASSERT_TRUE(std::filesystem::is_symlink(name)) << name;
    EXPECT_EQ(std::filesystem::read_symlink(name), target) << name;
  }
  // Had a planted link been renamed into place, the data file itself would now be a link to the
  // outside.
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(eng::readWholeFile(path), "newer");
  EXPECT_EQ(eng::readWholeFile(path + ".bak"), "new");
}

// Only regular files of a sane size read; nothing else is opened in a way that blocks.
TEST_F(StorageAtomicFile, OnlyRegularFilesOfASaneSizeRead) {
  struct Case {
    const char* what;
    // Puts the thing to be read at the given path; reads tells whether the read should then yield
    // content.
    std::function<void(const std::string&)> make;
    bool reads;
  };
  // The cap itself is allowed and one byte more is not. The big files are sparse, so even the 12
  // GiB one takes almost no disk space.
  const Case cases[] = {
      {"nothing there", [](const std::string&) {}, false},
      {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
      {"a FIFO", testsupport::makeFifo, false},
      {"a link to a device", [](const std::string& p) { testsupport::makeLink("/dev/zero", p); }, false},
      {"a dangling link", [](const std::string& p) { testsupport::makeLink("/nowhere/at/all", p); }, false},
      {"one byte over the cap",
       [](const std::string& p) { testsupport::makeSparseFile(p, static_cast<long long>(eng::kMaxFileBytes) + 1); },
       false},
      {"a huge file", [](const std::string& p) { testsupport::makeSparseFile(p, 12LL << 30); }, false},
      {"exactly the cap",
       [](const std::string& p) { testsupport::makeSparseFile(p, static_cast<long long>(eng::kMaxFileBytes)); },
       true},
  };
  for (const Case& c : cases) {
    ScratchDir own;
    const std::string file = own.file("data.bin");
    c.make(file);
    std::optional<std::string> read;
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends. A careless
    // read would hang here, so the helper reports whether the call came back.
    EXPECT_TRUE(testsupport::returnsWithoutBlocking([&] { read = eng::readWholeFile(file); }, file)) << c.what;
    EXPECT_EQ(read.has_value(), c.reads) << c.what;
    if (read) {
      // The only case that reads is the one exactly at the cap, so this is the size to expect.
      EXPECT_EQ(read->size(), eng::kMaxFileBytes) << c.what;
    }
  }
}

TEST_F(StorageAtomicFile, MoveAsideNeverOverwritesAndACopyLeavesTheFile) {
  for (const char* content : {"first", "second", "third"}) {
    writeRaw(path, content);
    ASSERT_TRUE(eng::moveAside(path, ".damaged"));
    EXPECT_FALSE(eng::fileExists(path));
  }
  // The first free name is taken: the plain suffix, then .1, then .2, so the oldest damaged file
  // is never lost to a newer one.
  EXPECT_EQ(eng::readWholeFile(path + ".damaged"), "first");
  EXPECT_EQ(eng::readWholeFile(path + ".damaged.1"), "second");
  EXPECT_EQ(eng::readWholeFile(path + ".damaged.2"), "third");
  // The last move took the file away, so there is nothing left to move and the call reports
  // failure.
  EXPECT_FALSE(eng::moveAside(path, ".damaged"));

  writeRaw(path, "fourth");
  ASSERT_TRUE(eng::copyAside(path, ".damaged"));
  EXPECT_EQ(eng::readWholeFile(path), "fourth");
  // Copies take their number from the same series as moves.
  EXPECT_EQ(eng::readWholeFile(path + ".damaged.3"), "fourth");
}

// What a kill in the middle of a save leaves is cleared at the next start; links and
// other things with such names stay.
TEST_F(StorageAtomicFile, LeftoverTemporariesGoLinksStay) {
  ScratchDir outside;
  writeRaw(outside.file("t"), "keep");
  writeRaw(dir.file("data.bin.tmp.Ab12Cd"), "half a sa");
  writeRaw(dir.file("data.bin.bak.tmp.zz99ZZ"), "half a backup");
  writeRaw(dir.file("data.bin.tmp"), "left by an older build");
  // This link and the directory below have the name of a temporary but are not regular files, so
  // the clean-up must pass over them. The link's target must keep its content as well.
  testsupport::makeLink(outside.file("t"), dir.file("other.tmp.Qw3rty"));
  std::filesystem::create_directory(dir.file("sub.tmp.aaaaaa"));
  writeRaw(path, "data");

  eng::removeStaleTemporaries(dir.path());
  // The three regular temporaries are gone, those with a six-letter ending and the plain .tmp
  // alike.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"data.bin", "other.tmp.Qw3rty", "sub.tmp.aaaaaa"}));
  EXPECT_EQ(eng::readWholeFile(outside.file("t")), "keep");
}

}  // namespace
