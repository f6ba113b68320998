/*
 * Saves and loads one XML record at a path, with the files damaged, deleted or blocked in between.
 * A save turns the previous file into the .bak, and a load falls back on that backup when the main
 * file is missing or does not read, then restores the main file from it. An unreadable main file
 * is kept under a .damaged name. The caller's record changes only when the result is Loaded, which
 * the tests check by filling it with marker values first.
 */
#include "platform/storage/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/storage/atomic_file.h"
#include "platform/storage/sample_record.h"
#include "platform/storage/scratch_dir.h"
#include "support/disk_stand_in.h"

namespace {

// Builds records that differ in both a number and an array: withScore(10) has perso {10, 11},
// withScore(20) has {20, 21}.
SampleRecord withScore(int score) {
  SampleRecord r;
  r.saveName = "Save01";
  r.topScore = score;
  r.perso = std::vector<int>{score, score + 1};
  return r;
}

class RecordFile : public testing::Test {
 protected:
  ScratchDir dir;
  std::string save = dir.file("Save01.xml");
};

TEST_F(RecordFile, MissingFileLeavesTheRecordUntouched) {
  SampleRecord r = untouchedMarker();
  EXPECT_EQ(eng::loadRecordFile(save, r), eng::RecordRead::Missing);
  EXPECT_EQ(r, untouchedMarker());
}

TEST_F(RecordFile, SavedRecordLoadsBackAndThePreviousSaveBecomesTheBackup) {
  SampleRecord first = withScore(10);
  SampleRecord second = withScore(20);
  ASSERT_TRUE(eng::saveRecordFile(save, first));
  ASSERT_TRUE(eng::saveRecordFile(save, second));

  SampleRecord loaded;
  ASSERT_EQ(eng::loadRecordFile(save, loaded), eng::RecordRead::Loaded);
  EXPECT_EQ(loaded, second);
  EXPECT_EQ(eng::readWholeFile(save + ".bak"), eng::writeRecordXml(first));
}

TEST_F(RecordFile, DamagedFileIsKeptAsideAndTheBackupIsUsed) {
  SampleRecord first = withScore(10);
  ASSERT_TRUE(eng::saveRecordFile(save, first));
  SampleRecord second = withScore(20);
  ASSERT_TRUE(eng::saveRecordFile(save, second));
  writeRaw(save, "<SaveData><TopScoreS>ga");

  SampleRecord loaded = untouchedMarker();
  EXPECT_EQ(eng::loadRecordFile(save, loaded), eng::RecordRead::Loaded);
  // The backup is one save behind, so the score is 10 and not the 20 that was lost.
  EXPECT_EQ(loaded, first);
  EXPECT_EQ(eng::readWholeFile(save + ".damaged"), "<SaveData><TopScoreS>ga");
  // The recovered record is the file again at once, so the next launch finds it too.
  EXPECT_EQ(eng::readWholeFile(save), eng::writeRecordXml(first));
  EXPECT_EQ(eng::readWholeFile(save + ".bak"), eng::writeRecordXml(first));
}

TEST_F(RecordFile, AMissingFileBesideAReadableBackupIsReadFromTheBackup) {
  SampleRecord first = withScore(10);
  SampleRecord second = withScore(20);
  ASSERT_TRUE(eng::saveRecordFile(save, first));
  ASSERT_TRUE(eng::saveRecordFile(save, second));
  std::filesystem::remove(save);

  SampleRecord loaded = untouchedMarker();
  EXPECT_EQ(eng::loadRecordFile(save, loaded), eng::RecordRead::Loaded);
  EXPECT_EQ(loaded, first);
  EXPECT_EQ(eng::readWholeFile(save), eng::writeRecordXml(first));
  // The main file was absent, not damaged, so there is nothing to set aside.
  EXPECT_FALSE(eng::fileExists(save + ".damaged"));

  // A backup that does not read either leaves the caller's record, as with no files.
  std::filesystem::remove(save);
  writeRaw(save + ".bak", "junk");
  SampleRecord r = untouchedMarker();
  // The result describes the main file: it is Missing even though the backup is unreadable.
  EXPECT_EQ(eng::loadRecordFile(save, r), eng::RecordRead::Missing);
  EXPECT_EQ(r, untouchedMarker());
}

TEST_F(RecordFile, DamagedFileWithoutBackupLeavesTheRecordUntouched) {
  // The name is already taken, so the new casualty must go to .damaged.1 instead of overwriting
  // the older one.
  writeRaw(save + ".damaged", "an earlier casualty");
  writeRaw(save, "junk");
  writeRaw(save + ".bak", "junk too");

  SampleRecord r = untouchedMarker();
  EXPECT_EQ(eng::loadRecordFile(save, r), eng::RecordRead::Damaged);
  EXPECT_EQ(r, untouchedMarker());
  EXPECT_EQ(eng::readWholeFile(save + ".damaged"), "an earlier casualty");
  EXPECT_EQ(eng::readWholeFile(save + ".damaged.1"), "junk");
}

TEST_F(RecordFile, StrayTempFileFromACrashedSaveIsIgnored) {
  SampleRecord saved = withScore(30);
  ASSERT_TRUE(eng::saveRecordFile(save, saved));
  // The text breaks off inside a tag, as if the process had died while writing. A load must not
  // look at it, and the next save must succeed although it is there.
  writeRaw(save + ".tmp", "<?xml version=\"1.0\"?>\n<SaveData>\n  <TopSc");

  SampleRecord loaded;
  ASSERT_EQ(eng::loadRecordFile(save, loaded), eng::RecordRead::Loaded);
  EXPECT_EQ(loaded, saved);

  SampleRecord next = withScore(31);
  ASSERT_TRUE(eng::saveRecordFile(save, next));
  ASSERT_EQ(eng::loadRecordFile(save, loaded), eng::RecordRead::Loaded);
  EXPECT_EQ(loaded, next);
}

TEST_F(RecordFile, FailedSaveLeavesThePreviousFileInPlace) {
  SampleRecord saved = withScore(40);
  ASSERT_TRUE(eng::saveRecordFile(save, saved));
  SampleRecord lost = withScore(41);
  {
    // With every write failing, the new bytes never become complete, so the save must give up
    // before it replaces the old file.
    testsupport::DiskStandIn full(testsupport::failEvery(testsupport::DiskStep::Write, ENOSPC));
    EXPECT_FALSE(eng::saveRecordFile(save, lost));
  }
  SampleRecord loaded;
  ASSERT_EQ(eng::loadRecordFile(save, loaded), eng::RecordRead::Loaded);
  EXPECT_EQ(loaded, saved);
}

}  // namespace
