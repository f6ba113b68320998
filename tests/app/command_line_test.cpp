/*
 * Checks the command line at two levels: parseOptions is called directly with argument lists, and
 * the built binary is started through a shell and judged by its exit code, its stdout and the
 * files it leaves. Bad input is matched by a fragment of the error, good input by the options it
 * fills in. Where a process test needs saved state or a screenshot, it works in a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "app/options.h"
#include "support/test_engine.h"

namespace {

struct Refused {
  std::vector<const char*> args;
  // A fragment the error has to contain, so the rest of the wording may change.
  const char* says;
};

class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, BadFlagsAndValuesWithAClearMessage) {
  std::vector<const char*> argv{"altura"};
  // The real arguments follow the program name, as in main.
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const app::ParseResult r = app::parseOptions(static_cast<int>(argv.size()), argv.data());
  EXPECT_NE(r.error.find(GetParam().says), std::string::npos) << r.error;
}

// A missing value, a non-number and a number out of range are separate cases: "-3" is refused as
// not a whole number, while "0" for --runs is refused for being below 1.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRefuses,
                         ::testing::Values(Refused{{"--fly"}, "unknown option '--fly'"},
                                           Refused{{"--frames"}, "--frames needs a value"},
                                           Refused{{"--frames", "ten"}, "whole number"},
                                           Refused{{"--frames", "-3"}, "whole number"},
                                           Refused{{"--seed", "1.5"}, "--seed"},
                                           Refused{{"--runs", "0"}, "at least 1"}));

TEST(CommandLine, ReadsEveryFlag) {
  const char* argv[] = {"altura", "--headless", "--frames", "60", "--seed", "7", "--scene", "Jogo", "--data-dir",
                        "/tmp/x", "--screenshot", "a.png", "--autoplay", "--runs", "3", "--fast", "--log"};
  // The count is the length of argv, program name included, and has to grow with any flag added
  // above.
  const app::ParseResult r = app::parseOptions(17, argv);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless && r.options.autoplay && r.options.fast && r.options.log);
  EXPECT_EQ(r.options.frames, 60);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.runs, 3);
  EXPECT_EQ(r.options.scene, "Jogo");
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.screenshot, "a.png");
  const char* beginner[] = {"altura", "--beginner"};
  const app::ParseResult b = app::parseOptions(2, beginner);
  EXPECT_TRUE(b.options.autoplay && b.options.beginner);  // the bot, minding no enemies
}

// Runs the real binary; returns its exit code and what it printed on stdout.
std::pair<int, std::string> altura(const std::string& args) {
  std::string out;
  // The shell splits the arguments at spaces, and stderr is thrown away so that only stdout is
  // matched.
  FILE* p = popen((std::string(ALTURA_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  // A popen that fails gives -1, which doesn't count as a normal exit, so the code returned is -1
  // and matches no expected one.
  const int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CommandLine, TheBinaryExitsTwoOnABadFlagAndScreenshotsHeadless) {
  testsupport::TempDir dir;
  EXPECT_EQ(altura("--no-such-flag").first, 2);
  EXPECT_EQ(altura("--headless --scene Nowhere --data-dir " + dir.path()).first, 2);
  const std::string png = dir.path() + "/shot.png";
  EXPECT_EQ(altura("--headless --frames 5 --data-dir " + dir.path() + " --screenshot " + png).first, 0);
  FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[4] = {};
  EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
  std::fclose(f);
  // A PNG starts with a non-text byte followed by the letters PNG, hence the check from index 1.
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
}

TEST(CommandLine, RunSeriesPrintsOneLinePerRunAndPrintStateShowsTheResult) {
  testsupport::TempDir dir;
  const auto [code, out] = altura("--headless --autoplay --runs 2 --frames 6000 --fast --seed 3 --data-dir " + dir.path());
  ASSERT_EQ(code, 0);
  EXPECT_NE(out.find("run 1: height "), std::string::npos) << out;
  EXPECT_NE(out.find("run 2: height "), std::string::npos) << out;
  // A second process on the same directory, so what it prints was read back from what the series
  // saved.
  const auto [stateCode, state] = altura("--print-state --data-dir " + dir.path());
  EXPECT_EQ(stateCode, 0);
  EXPECT_NE(state.find("SaveData ("), std::string::npos) << state;
  // Playing alone must not store this setting: after two runs it still shows its default.
  EXPECT_NE(state.find("cont = 0 (never written)"), std::string::npos) << state;
  EXPECT_NE(state.find("TopScoreS = "), std::string::npos) << state;
}

}  // namespace
