#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/replay/verify.h"

namespace {

const std::string kDir = std::string(ALTURA_SOURCE_DIR) + "/tests/data/replays/";

// The golden replays play to the ends listed beside them, bit for bit, in every build:
// this test in the native and the sanitizer builds, altura_verify in Node for the browser's.
TEST(GoldenReplays, EachPlaysToItsListedEnd) {
  std::ifstream list(kDir + "expected.txt");
  ASSERT_TRUE(list);
  std::string line;
  int checked = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, expected;
    words >> name;
    std::getline(words, expected);
    expected.erase(0, expected.find_first_not_of(' '));
    std::ifstream in(kDir + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto v = game::replay::verify(bytes);
    EXPECT_TRUE(v.ok) << name << ": " << v.error;
    char got[96];
    std::snprintf(got, sizeof got, "height %d coins %d hash %016llx", v.height, v.coins,
                  static_cast<unsigned long long>(v.stateHash));
    EXPECT_EQ(got, expected) << name;
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

}  // namespace
