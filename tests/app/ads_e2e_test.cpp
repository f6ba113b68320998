#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "game/state/records.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

namespace {

std::pair<int, std::string> altura(const std::string& env, const std::string& args) {
  std::string out;
  FILE* p = popen((env + " " + std::string(ALTURA_BINARY) + " " + args + " 2>&1").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  const int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Canvas points (origin top left) of the buttons the script taps, as --print-ui lists them.
constexpr const char* kRestart = "540 1170";
constexpr const char* kWatch = "540 1130";
constexpr const char* kCloseOffer = "960 350";
constexpr const char* kCloseVideo = "980 90";
constexpr const char* kCongratsOk = "540 1230";
constexpr const char* kCloseInterstitial = "940 140";

// Five runs, each ended by the game's own rule: steered hard to one side from the start,
// the character misses the first platform and falls into the boundary. The third run
// ends with the offer, the fifth with the interstitial.
std::string fiveRuns(bool watch) {
  std::ostringstream s;
  s << "0 tilt 1\n";
  long start = 0;
  auto restartAt = [&](long frame) {
    s << frame << " tap " << kRestart << "\n";
    start = frame + 1;
  };
  restartAt(start + 90);
  restartAt(start + 90);
  if (watch) {
    s << start + 90 << " tap " << kWatch << "\n";          // the 5 s video plays through
    s << start + 400 << " tap " << kCloseVideo << "\n";
    s << start + 420 << " tap " << kCongratsOk << "\n";
  } else {
    s << start + 90 << " tap " << kCloseOffer << "\n";
  }
  restartAt(start + 440);
  restartAt(start + 90);
  s << start + 300 << " tap " << kCloseInterstitial << "\n";  // its close button came at 3 s
  s << start + 330 << " tap 1 1\n";                             // play on a little after
  return s.str();
}

struct Outcome {
  std::string log;
  int coins = -1;
  std::string prefs;
};

Outcome play(bool watch) {
  testsupport::TempDir dir;
  const std::string script = dir.path() + "/runs.txt";
  std::ofstream(script) << fiveRuns(watch);
  auto [code, log] = altura("ALTURA_ADS_LOAD_DELAY=0.2 ALTURA_ADS_FAIL=",
                            "--headless --scene Jogo --seed 5 --log --input " + script + " --data-dir " + dir.path());
  EXPECT_EQ(code, 0) << log;
  Outcome o;
  o.log = log;
  game::MoedasData wallet;
  if (auto bytes = eng::readWholeFile(dir.path() + "/Carteira.Coins0"))
    if (eng::readRecordXml(*bytes, wallet) == eng::RecordRead::Loaded) o.coins = wallet.Coins;
  o.prefs = eng::readWholeFile(dir.path() + "/preferences.txt").value_or("");
  return o;
}

TEST(AdsEndToEnd, FiveRunsShowOneInterstitialTheThirdOffersTheVideoAndWatchingPaysOneHundred) {
  const Outcome watched = play(true);
  const Outcome skipped = play(false);

  EXPECT_EQ(count(watched.log, "loading scene Jogo"), 5) << watched.log;
  EXPECT_EQ(count(watched.log, "run coins added to the wallet"), 5);  // every run ended
  EXPECT_EQ(count(watched.log, "ads: interstitial on screen"), 1);
  EXPECT_EQ(count(watched.log, "ads: interstitial closed"), 1);
  EXPECT_EQ(count(watched.log, "ads: rewarded video on screen"), 1);
  EXPECT_EQ(count(watched.log, "HandleRewardedAdRewarded event received"), 1);
  EXPECT_EQ(count(skipped.log, "ads: rewarded video on screen"), 0);
  EXPECT_EQ(count(skipped.log, "ads: interstitial on screen"), 1);

  ASSERT_GE(skipped.coins, 0);
  EXPECT_EQ(watched.coins, skipped.coins + 100);
  EXPECT_NE(watched.prefs.find("Mortes=0\n"), std::string::npos) << watched.prefs;
  EXPECT_NE(watched.prefs.find("Mortes1=2\n"), std::string::npos) << watched.prefs;
}

}  // namespace
