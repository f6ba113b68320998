#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/scratch_dir.h"

namespace {

class StorageAtomicFile : public testing::Test {
 protected:
  ScratchDir dir;
  std::string path = dir.file("data.bin");
};

TEST_F(StorageAtomicFile, WrittenBytesReadBackExactly) {
  const std::string bytes("bin\0ary\r\n\xff", 11);
  ASSERT_TRUE(eng::writeFileAtomically(path, bytes, false));
  EXPECT_EQ(eng::readWholeFile(path), bytes);
  ASSERT_TRUE(eng::writeFileAtomically(path, "", false));
  EXPECT_EQ(eng::readWholeFile(path), "");
  EXPECT_FALSE(eng::fileExists(path + ".tmp"));
  EXPECT_FALSE(eng::fileExists(path + ".bak"));
}

TEST_F(StorageAtomicFile, BackupHoldsTheFileJustReplaced) {
  ASSERT_TRUE(eng::writeFileAtomically(path, "one", true));
  EXPECT_FALSE(eng::fileExists(path + ".bak"));
  ASSERT_TRUE(eng::writeFileAtomically(path, "two", true));
  EXPECT_EQ(eng::readWholeFile(path + ".bak"), "one");
  ASSERT_TRUE(eng::writeFileAtomically(path, "three", true));
  EXPECT_EQ(eng::readWholeFile(path), "three");
  EXPECT_EQ(eng::readWholeFile(path + ".bak"), "two");
}

TEST_F(StorageAtomicFile, FailedWriteLeavesThePreviousFileIntact) {
  ASSERT_TRUE(eng::writeFileAtomically(path, "older", true));
  ASSERT_TRUE(eng::writeFileAtomically(path, "old", true));
  std::filesystem::create_directory(path + ".tmp");

  EXPECT_FALSE(eng::writeFileAtomically(path, "new", true));
  EXPECT_EQ(eng::readWholeFile(path), "old");
  EXPECT_EQ(eng::readWholeFile(path + ".bak"), "older");
}

TEST_F(StorageAtomicFile, WriteIntoAMissingDirectoryFails) {
  const std::string nowhere = dir.file("no/such/dir/data.bin");
  EXPECT_FALSE(eng::writeFileAtomically(nowhere, "x", true));
  EXPECT_FALSE(eng::fileExists(nowhere));
}

TEST_F(StorageAtomicFile, AbsentOrNonRegularFilesDoNotRead) {
  EXPECT_EQ(eng::readWholeFile(path), std::nullopt);
  EXPECT_FALSE(eng::fileExists(path));
  EXPECT_EQ(eng::readWholeFile(dir.path()), std::nullopt);
}

TEST_F(StorageAtomicFile, MoveAsideNeverOverwrites) {
  for (const char* content : {"first", "second", "third"}) {
    writeRaw(path, content);
    ASSERT_TRUE(eng::moveAside(path, ".damaged"));
    EXPECT_FALSE(eng::fileExists(path));
  }
  EXPECT_EQ(eng::readWholeFile(path + ".damaged"), "first");
  EXPECT_EQ(eng::readWholeFile(path + ".damaged.1"), "second");
  EXPECT_EQ(eng::readWholeFile(path + ".damaged.2"), "third");
  EXPECT_FALSE(eng::moveAside(path, ".damaged"));
}

}  // namespace
