// The banner strip at the bottom of the screens between runs: no button a player can reach
// may sit under it, on any of those screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "support/test_engine.h"

namespace {

std::string run(const std::string& args) {
  std::string out;
  FILE* p = popen((std::string(ALTURA_BINARY) + " --headless " + args + " 2>/dev/null").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  if (p) pclose(p);
  return out;
}

TEST(BannerRoom, NoButtonOfAScreenBetweenRunsReachesTheBannerStrip) {
  // 1920 - 150 px of banner - a 20 px margin.
  constexpr long kLowest = 1750;
  for (const char* scene : {"Menu", "Loja", "LojaRubis", "Cenario", "Missoes"}) {
    testsupport::TempDir dir;
    std::istringstream in(run(std::string("--frames 5 --print-ui --scene ") + scene + " --data-dir " + dir.path()));
    int buttons = 0;
    for (std::string line; std::getline(in, line);) {
      std::istringstream l(line);
      std::string word, name, action;
      long left, top, w, h;
      if (!(l >> word >> name >> action >> left >> top >> w >> h) || word != "button") continue;
      ++buttons;
      EXPECT_LE(top + h, kLowest) << scene << ' ' << name;
    }
    EXPECT_GT(buttons, 0) << scene << " listed no buttons";
  }
}

}  // namespace
