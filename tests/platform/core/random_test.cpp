#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The draws are ours, on top of mt19937_64, whose output the standard fixes; these
// values are the same in every build (the browser's included), so a seed means one climb.
TEST(RandomDraws, ASeedGivesTheSameDrawsInEveryBuild) {
  eng::Random r;
  r.seed(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(r.range(0, 10));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(r.range(-1.0f, 1.0f));
  EXPECT_EQ(ints, (std::vector<int>{0, 8, 4, 6, 5, 2, 0, 8}));
  EXPECT_EQ(floats, (std::vector<float>{-0.778911114f, 0.21878159f, -0.5637995f, 0.987822533f}));
  EXPECT_EQ(r.draws(), 12u);
}

// The generator underneath is the standard's: its 10000th output from the default seed
// is the one the standard names.
TEST(RandomDraws, TheGeneratorIsTheStandardOne) {
  std::mt19937_64 g;
  g.discard(9999);
  EXPECT_EQ(g(), 9981545732273789042ull);
}

struct Range {
  int a, b;
};

TEST(RandomDraws, WholeNumbersStayInTheirRangeAtTheLimitsOfInt) {
  eng::Random r;
  r.seed(7);
  for (const Range c : {Range{INT_MIN, INT_MAX}, Range{INT_MIN, INT_MIN + 1}, Range{INT_MAX - 1, INT_MAX},
                        Range{-3, 3}, Range{0, 1}}) {
    for (int i = 0; i < 2000; ++i) {
      const int n = r.range(c.a, c.b);
      ASSERT_GE(n, c.a);
      ASSERT_LT(n, c.b);
    }
  }
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, -5), 5);
}

// A range of width 3 does not divide 2^64: without the redraw the low values would come
// up a little more often. Over many draws each of the three comes a third of the time.
TEST(RandomDraws, WholeNumbersAreEvenlySpread) {
  eng::Random r;
  r.seed(11);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 30000; ++i) ++seen[r.range(0, 3)];
  for (const int c : seen) {
    EXPECT_GT(c, 9600);
    EXPECT_LT(c, 10400);
  }
}

}  // namespace
