/*
 * Saves a window size into a temporary folder and reads it back, then writes damaged text over the
 * stored file; width 0 is the answer when nothing usable is stored.
 */
#include "platform/render/window_size.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_engine.h"

namespace {

TEST(WindowSize, TheSizeOfTheLastRunComesBackAndADamagedFileIsIgnored) {
  testsupport::TempDir dir;
  EXPECT_EQ(eng::loadWindowSize(dir.path()).width, 0) << "nothing known before the first run";
  ASSERT_TRUE(eng::saveWindowSize(dir.path(), {612, 1088}));
  const eng::WindowSize back = eng::loadWindowSize(dir.path());
  EXPECT_EQ(back.width, 612);
  EXPECT_EQ(back.height, 1088);
  EXPECT_FALSE(eng::saveWindowSize(dir.path(), {0, 500}));

  for (const char* damaged : {"", "wide\n", "-5 900\n", "540\n", "99999 99999\n"}) {
    // The temporary stream closes with this statement, so the next line reads the finished file.
    std::ofstream(dir.path() + "/window.txt") << damaged;
    EXPECT_EQ(eng::loadWindowSize(dir.path()).width, 0) << "'" << damaged << "'";
  }
}

}  // namespace
