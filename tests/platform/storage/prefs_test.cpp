#include "platform/storage/prefs.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/storage/atomic_file.h"
#include "platform/storage/scratch_dir.h"

namespace {

class Prefs : public testing::Test {
 protected:
  ScratchDir dir;
  std::string path = dir.file("prefs.txt");
};

TEST_F(Prefs, MissingFileStartsEmptyAndMissingKeysReadZero) {
  eng::Prefs prefs(path);
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_EQ(prefs.getInt("volume"), 0);
  EXPECT_FALSE(prefs.hasKey("volume"));
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(prefs.flush());
  EXPECT_FALSE(eng::fileExists(path));
}

TEST_F(Prefs, FlushedValueSurvivesACrash) {
  // The first store stays alive and is never destroyed before the second one
  // reads, as if the process died right after the end-of-frame flush.
  eng::Prefs running(path);
  running.setInt("volume", 7);
  running.setInt("best", INT_MIN);
  running.setInt("worst", INT_MAX);
  EXPECT_TRUE(running.dirty());
  ASSERT_TRUE(running.flush());
  EXPECT_FALSE(running.dirty());

  eng::Prefs next(path);
  EXPECT_EQ(next.getInt("volume"), 7);
  EXPECT_EQ(next.getInt("best"), INT_MIN);
  EXPECT_EQ(next.getInt("worst"), INT_MAX);
  EXPECT_FALSE(next.dirty());
}

TEST_F(Prefs, DestructionDoesNotWrite) {
  {
    eng::Prefs prefs(path);
    prefs.setInt("volume", 3);
  }
  EXPECT_FALSE(eng::fileExists(path));
  EXPECT_FALSE(eng::Prefs(path).hasKey("volume"));
}

TEST_F(Prefs, FileIsSortedKeyValueLines) {
  eng::Prefs prefs(path);
  prefs.setInt("zoom", 2);
  prefs.setInt("Ébène", 1);
  prefs.setInt("alpha", -5);
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(eng::readWholeFile(path), "alpha=-5\nzoom=2\nÉbène=1\n");
}

TEST_F(Prefs, SettingTheSameValueLeavesTheStoreClean) {
  writeRaw(path, "volume=4\r\n\nmusic=1");
  eng::Prefs prefs(path);
  EXPECT_EQ(prefs.getInt("volume"), 4);
  EXPECT_EQ(prefs.getInt("music"), 1);
  prefs.setInt("volume", 4);
  EXPECT_FALSE(prefs.dirty());
}

TEST_F(Prefs, DamagedStoreIsKeptAsideAndStartsEmpty) {
  const std::string cases[] = {
      "volume=3\nthis line has no equals sign\n",
      "volume=99999999999\n",
      "volume=-2147483649\n",
      "volume=3x\n",
      "volume=\n",
      "=3\n",
      std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10),
      "ke\xff\xfey=1\n",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    ScratchDir own;
    const std::string file = own.file("prefs.txt");
    writeRaw(file, bytes);

    eng::Prefs prefs(file);
    EXPECT_TRUE(prefs.all().empty());
    EXPECT_FALSE(eng::fileExists(file));
    EXPECT_EQ(eng::readWholeFile(file + ".damaged"), bytes);

    prefs.setInt("volume", 5);
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(eng::Prefs(file).getInt("volume"), 5);
  }
}

TEST_F(Prefs, KeysThatCouldNotBeReadBackAreRefused) {
  eng::Prefs prefs(path);
  for (const std::string key : {"a=b", "two\nlines", "", "ba\xff" "d"}) {
    prefs.setInt(key, 1);
    EXPECT_FALSE(prefs.hasKey(key)) << testing::PrintToString(key);
  }
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(prefs.all().empty());
}

}  // namespace
