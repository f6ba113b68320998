// Which runs the game hands to the world's queue: the real binary with a game server set
// (one that is not there: nothing is sent, the queue on disk is what is looked at).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game/replay/recorder.h"
#include "game/replay/verify.h"
#include "platform/storage/atomic_file.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const fs::path& p) {
  const std::string s = eng::readWholeFile(p.string()).value_or("");
  return {s.begin(), s.end()};
}

std::vector<fs::path> filesIn(const std::string& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

struct Series {
  const char* what;
  const char* args;      // besides --headless --data-dir, with a server set
  const char* tilt;      // a steady tilt the whole time, or nothing
  bool cutOff;           // the frame limit ends the run
};

class FinishedRuns : public ::testing::TestWithParam<Series> {};

// A run cut off by the tool is kept (paid, in the history as left) but never queued; runs
// that end by themselves are queued when they beat what was queued before them, and each
// queued replay plays again to the height it claims.
TEST_P(FinishedRuns, OnlyRunsThePlayerEndedWithANewBestAreQueuedAndTheyReproduce) {
  const Series& s = GetParam();
  testsupport::TempDir dir;
  std::string cmd = std::string("ALTURA_SERVER_URL=http://127.0.0.1:9 ") + ALTURA_BINARY + " --headless " + s.args +
                    " --data-dir " + dir.path();
  if (*s.tilt) {
    std::ofstream(dir.path() + "/tilt.script") << "0 tilt " << s.tilt << "\n";
    cmd += " --input " + dir.path() + "/tilt.script";
  }
  std::string out;
  FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  ASSERT_EQ(p ? pclose(p) : -1, 0) << cmd;

  // Each run's line: its height and how it ended; which of them beat every earlier one.
  std::vector<int> newBests;
  int best = -1;
  const std::regex line("height (\\d+) m, coins \\d+, ended by ([a-z ]+), frames");
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
    const int h = std::stoi((*it)[1]);
    EXPECT_EQ((*it)[2] == "frame limit", s.cutOff) << out;
    if (!s.cutOff && h > best) newBests.push_back(h);
    best = std::max(best, h);
  }
  ASSERT_GE(best, 0) << out;

  const std::vector<fs::path> queued = filesIn(dir.path() + "/outbox");
  ASSERT_EQ(queued.size(), newBests.size()) << s.what << "\n" << out;
  for (std::size_t i = 0; i < queued.size(); ++i) {
    const game::replay::Verdict v = game::replay::verify(bytesOf(queued[i]));
    EXPECT_TRUE(v.ok) << s.what << ": " << v.error;
    EXPECT_FALSE(v.quit);
    EXPECT_EQ(v.height, newBests[i]) << s.what;
  }

  // Every run is in the history either way; one the tool cut off is set down as left, so
  // it is no best to race either.
  const std::vector<fs::path> kept = filesIn(game::replay::replayDir(dir.path()));
  ASSERT_FALSE(kept.empty());
  const auto info = game::replay::readInfo(bytesOf(kept.front()));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->quit, s.cutOff);
  EXPECT_EQ(fs::exists(game::replay::bestReplayPath(dir.path())), !s.cutOff);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishedRuns,
    ::testing::Values(Series{"the bot outlives the limit", "--autoplay --runs 1 --frames 300 --seed 3", "", true},
                      // Drifting sideways the character soon misses a platform and falls.
                      Series{"falls, lower and higher", "--runs 3 --frames 3000 --seed 11", "0.2", false},
                      Series{"falls, one climbing past the first", "--runs 3 --frames 3000 --seed 12", "0.2", false}));

}  // namespace
