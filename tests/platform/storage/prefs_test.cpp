#include "platform/storage/prefs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/storage/atomic_file.h"
#include "platform/core/log.h"
#include "platform/storage/scratch_dir.h"
#include "support/disk_stand_in.h"
#include "support/hostile_files.h"

namespace {

// The fixture has the same name as the class under test, so the tests must write eng::Prefs in
// full; plain Prefs here means the fixture.
class Prefs : public testing::Test {
 protected:
  ScratchDir dir;
  // Must stay below dir: members are initialised in declaration order, and this calls dir.file.
  // Nothing is created at the path yet.
  std::string path = dir.file("prefs.txt");
};

TEST_F(Prefs, MissingFileStartsEmptyAndMissingKeysReadZero) {
  eng::Prefs prefs(path);
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_EQ(prefs.getInt("volume"), 0);
  EXPECT_FALSE(prefs.hasKey("volume"));
  EXPECT_FALSE(prefs.dirty());
  // Flushing a clean store succeeds without creating a file.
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
  // Only an explicit flush saves, so a value set and then abandoned is gone.
  EXPECT_FALSE(eng::fileExists(path));
  EXPECT_FALSE(eng::Prefs(path).hasKey("volume"));
}

TEST_F(Prefs, FileIsSortedKeyValueLines) {
  eng::Prefs prefs(path);
  prefs.setInt("zoom", 2);
  prefs.setInt("Ébène", 1);
  prefs.setInt("alpha", -5);
  ASSERT_TRUE(prefs.flush());
  // The order is by bytes, not by alphabet: in UTF-8 É starts with 0xC3, above the 0x7A of z, so
  // Ébène comes last.
  EXPECT_EQ(eng::readWholeFile(path), "alpha=-5\nzoom=2\nÉbène=1\n");
}

TEST_F(Prefs, SettingTheSameValueLeavesTheStoreClean) {
  writeRaw(path, "volume=4\r\n\nmusic=1");
  eng::Prefs prefs(path);
  EXPECT_EQ(prefs.getInt("volume"), 4);
  EXPECT_EQ(prefs.getInt("music"), 1);
  // Writing 4 over 4 is no change. The CRLF, the blank line and the missing final newline did not
  // make the store dirty either.
  prefs.setInt("volume", 4);
  EXPECT_FALSE(prefs.dirty());
}

// One bad line costs that line only: every other setting stays, and the file as it was
// is kept beside the clean one.
TEST_F(Prefs, EveryLineThatReadsIsKept) {
  using Values = std::map<std::string, int>;
  struct Case {
    const char* what;
    std::string bytes;
    Values kept;
    // When true, the store is dirty from the start, so the next flush writes the clean form, and a
    // .damaged copy holds the original bytes.
    bool dropsALine;
  };
  const Values all{{"Musica", 1}, {"NewSk1", 2}, {"Idioma", 1}};
  // Efc is the setting that goes bad, for example 99999999999, which is above INT_MAX
  // (2147483647), and it must be absent from the result. The binary case passes its length, 10,
  // because the string would otherwise stop at the first NUL.
  const Case cases[] = {
      {"no '='", "Musica=1\nthis line has no equals sign\nNewSk1=2\nIdioma=1\n", all, true},
      {"past 32 bits", "Musica=1\nEfc=99999999999\nNewSk1=2\nIdioma=1\n", all, true},
      {"below 32 bits", "Efc=-2147483649\nMusica=1\nNewSk1=2\nIdioma=1", all, true},
      {"not a number", "Musica=1\nNewSk1=2\nEfc=3x\nIdioma=1\n", all, true},
      {"no value", "Musica=1\nEfc=\nNewSk1=2\nIdioma=1\n", all, true},
      {"no key", "=3\nMusica=1\nNewSk1=2\nIdioma=1\n", all, true},
      {"a key that is not UTF-8", "Musica=1\nke\xff\xfey=1\nNewSk1=2\nIdioma=1\n", all, true},
      {"two signs", "Musica=1\nNewSk1=2\nIdioma=1\nEfc=+-1\n", all, true},
      {"a binary file", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), {}, true},
      {"spaces and tabs around '='", "Musica = 1\nNewSk1\t=\t2\n  Idioma=1  \n", all, false},
      {"a byte-order mark", "\xEF\xBB\xBFMusica=1\nNewSk1=2\nIdioma=1\n", all, false},
      {"a plus sign and leading zeros", "Musica=+1\nNewSk1=002\nIdioma=+01\n", all, false},
      {"CRLF and blank lines", "Musica=1\r\n\r\n  \nNewSk1=2\r\nIdioma=1", all, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own directory, so a .damaged file from an earlier case cannot satisfy or
    // spoil the checks.
    ScratchDir own;
    const std::string file = own.file("prefs.txt");
    writeRaw(file, c.bytes);

    eng::Prefs prefs(file);
    EXPECT_EQ(prefs.all(), c.kept) << c.what;
    EXPECT_EQ(prefs.dirty(), c.dropsALine) << c.what;
    EXPECT_EQ(eng::readWholeFile(file), c.bytes) << c.what;  // nothing is lost before the next flush
    if (c.dropsALine) {
      // The copy is already there before any flush: the constructor makes it.
      EXPECT_EQ(eng::readWholeFile(file + ".damaged"), c.bytes) << c.what;
    } else {
      EXPECT_FALSE(eng::fileExists(file + ".damaged")) << c.what;
    }

    ASSERT_TRUE(prefs.flush()) << c.what;
    // Reading again proves that the flush removed the bad line, since the new store has the same
    // values but is clean.
    eng::Prefs next(file);
    EXPECT_EQ(next.all(), c.kept) << c.what;
    EXPECT_FALSE(next.dirty()) << c.what;
  }
}

TEST_F(Prefs, EachDroppedLineIsNamedInTheDebugLog) {
  writeRaw(path, "Musica=1\nIdioma=dois\nEfc=99999999999\n");
  // The log switch outlives this test, so its earlier state is put back afterwards.
  const bool wasOn = eng::logEnabled();
  eng::setLogEnabled(true);
  testing::internal::CaptureStderr();
  // The file is read during construction, so the store has to be built while stderr is captured.
  eng::Prefs prefs(path);
  const std::string log = testing::internal::GetCapturedStderr();
  eng::setLogEnabled(wasOn);
  EXPECT_NE(log.find("line 2"), std::string::npos) << log;
  EXPECT_NE(log.find("Idioma=dois"), std::string::npos) << log;
  EXPECT_NE(log.find("line 3"), std::string::npos) << log;
  // Lines count from 1, and the good first line must not be reported.
  EXPECT_EQ(log.find("line 1"), std::string::npos) << log;
}

// Anything but a readable regular file is moved aside without blocking, and the store
// starts empty and writes a fresh file.
TEST_F(Prefs, AFileThatCannotBeReadAtAllIsMovedAside) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  // The huge file is 12 GiB in length but sparse, so it takes up hardly any disk space. The LL
  // suffix keeps the shift from overflowing an int.
  const Case cases[] = {
      {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a FIFO", testsupport::makeFifo},
      {"a huge file", [](const std::string& p) { testsupport::makeSparseFile(p, 12LL << 30); }},
  };
  for (const Case& c : cases) {
    ScratchDir own;
    const std::string file = own.file("prefs.txt");
    c.make(file);
    std::unique_ptr<eng::Prefs> prefs;
    // Opening a FIFO for reading normally waits for a writer, so a plain open would hang here. The
    // pointer lives outside the lambda so that the store can be used after the call.
    EXPECT_TRUE(testsupport::returnsWithoutBlocking([&] { prefs = std::make_unique<eng::Prefs>(file); }, file))
        << c.what;
    EXPECT_TRUE(prefs->all().empty()) << c.what;
    EXPECT_TRUE(eng::fileExists(file + ".damaged")) << c.what;
    prefs->setInt("Idioma", 1);
    ASSERT_TRUE(prefs->flush()) << c.what;
    EXPECT_EQ(eng::readWholeFile(file), "Idioma=1\n") << c.what;
  }
}

TEST_F(Prefs, AStoreThatMayNotWriteReadsButNeverTouchesTheDisk) {
  writeRaw(path, "Musica=1\nbad line\n");
  eng::Prefs prefs(path, /*writable=*/false);
  EXPECT_EQ(prefs.getInt("Musica"), 1);
  prefs.setInt("Idioma", 1);
  EXPECT_FALSE(prefs.flush());
  // The refused flush leaves the new value pending.
  EXPECT_TRUE(prefs.dirty());
  // The bad line is dropped in memory, yet no .damaged copy appears, because that would also be a
  // write.
  EXPECT_EQ(testsupport::namesIn(dir.path()), std::vector<std::string>{"prefs.txt"});
  EXPECT_EQ(eng::readWholeFile(path), "Musica=1\nbad line\n");
}

// A write that fails keeps the values and is tried again once something changes.
TEST_F(Prefs, AFailedFlushKeepsTheValuesForTheNextTry) {
  eng::Prefs prefs(path);
  prefs.setInt("Idioma", 1);
  {
    // Writes fail with ENOSPC only while this object lives; the block ends before the retry.
    testsupport::DiskStandIn disk(testsupport::failEvery(testsupport::DiskStep::Write, ENOSPC));
    EXPECT_FALSE(prefs.flush());
  }
  EXPECT_TRUE(prefs.dirty());
  EXPECT_TRUE(prefs.flushFailed());
  EXPECT_EQ(prefs.getInt("Idioma"), 1);
  prefs.setInt("Musica", 1);
  // A new change clears the failed state, while the earlier value is still waiting, so the next
  // flush writes both.
  EXPECT_FALSE(prefs.flushFailed());
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(eng::readWholeFile(path), "Idioma=1\nMusica=1\n");
}

TEST_F(Prefs, KeysThatCouldNotBeReadBackAreRefused) {
  eng::Prefs prefs(path);
  // Each key would break the line format: a separator, a line break, no key, invalid UTF-8, or
  // outer blanks that reading trims. The literal "ba\xff" "d" is split because d would otherwise
  // count as a hex digit.
  for (const std::string key : {"a=b", "two\nlines", "", "ba\xff" "d", " padded", "padded\t"}) {
    prefs.setInt(key, 1);
    EXPECT_FALSE(prefs.hasKey(key)) << testing::PrintToString(key);
  }
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(prefs.all().empty());
}

}  // namespace
