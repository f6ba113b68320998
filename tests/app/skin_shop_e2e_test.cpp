#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "game/scenes/initial_records.h"
#include "game/state/records.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

// A new player's road through the real binary: coins from a run the bot plays, a skin
// bought in the shop with scripted taps, and the next run played with it.
namespace {

std::string altura(const std::string& args) {
  std::string out;
  FILE* p = popen((std::string(ALTURA_BINARY) + " --headless " + args + " 2>&1").c_str(), "r");
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
  if (p) pclose(p);
  return out;
}

struct Point {
  int x, y;
};

// The centre of a button as --print-ui lists it: "button NAME ACTION LEFT TOP WIDTH HEIGHT".
std::optional<Point> buttonAt(const std::string& listing, const std::string& name) {
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind, n, action;
    int left, top, w, h;
    if (words >> kind >> n >> action >> left >> top >> w >> h && kind == "button" && n == name)
      return Point{left + w / 2, top + h / 2};
  }
  return std::nullopt;
}

template <class R>
std::optional<R> onDisk(const std::string& dir, const std::optional<std::string>& name) {
  R read;
  auto bytes = eng::readWholeFile(dir + "/" + *name + R::kSuffix);
  if (!bytes || eng::readRecordXml(*bytes, read) != eng::RecordRead::Loaded) return std::nullopt;
  return read;
}

TEST(SkinShopEndToEnd, CoinsFromARunBuyASkinThatThenPlaysTheNextRun) {
  testsupport::TempDir dir;
  const std::string d = " --data-dir " + dir.path();
  const auto& initial = game::initialRecords();

  // A run the tool's frame limit ends is paid like a fall; a seed whose run ends early
  // pays less, so try a few.
  int coins = 0;
  for (int seed : {2, 6, 3, 8}) {
    altura("--autoplay --runs 1 --frames 12000 --fast --seed " + std::to_string(seed) + d);
    if (auto w = onDisk<game::MoedasData>(dir.path(), initial.coins.coinsName)) coins = w->Coins;
    if (coins >= 100) break;
  }
  ASSERT_GE(coins, 100) << "no run paid enough for the first skin";

  const std::string shop = altura("--scene Loja --frames 3 --print-ui" + d);
  const auto buy = buttonAt(shop, "Comprar1");
  ASSERT_TRUE(buy) << shop;
  EXPECT_FALSE(buttonAt(shop, "Jogar1"));

  const std::string script = dir.path() + "/buy.txt";
  std::ofstream(script) << "# buy skin 1 with coins\n2 tap " << buy->x << ' ' << buy->y << "\n";
  const std::string bought = altura("--scene Loja --frames 6 --print-ui --input " + script + d);
  const auto play = buttonAt(bought, "Jogar1");
  ASSERT_TRUE(play) << bought;
  EXPECT_FALSE(buttonAt(bought, "Comprar1"));
  auto wallet = onDisk<game::MoedasData>(dir.path(), initial.coins.coinsName);
  ASSERT_TRUE(wallet);
  EXPECT_LT(wallet->Coins, coins);

  std::ofstream(script) << "2 tap " << play->x << ' ' << play->y << "\n";
  const std::string run = altura("--scene Loja --frames 120 --log --input " + script + d);
  EXPECT_NE(run.find("loading scene Jogo"), std::string::npos) << run;
  EXPECT_EQ(run.find("InstantiatePlayer"), std::string::npos) << run;  // no stand-in character

  const std::string state = altura("--print-state" + d);
  EXPECT_NE(state.find("personagemSelecionado = 1"), std::string::npos) << state;
  auto ownership = onDisk<game::LojaDataD>(dir.path(), initial.loja.saveName);
  ASSERT_TRUE(ownership && ownership->PersoSave && ownership->PersoSave->size() > 1);
  EXPECT_EQ((*ownership->PersoSave)[1], 2);
  EXPECT_EQ(onDisk<game::MoedasData>(dir.path(), initial.coins.coinsName)->Coins, wallet->Coins);
}

}  // namespace
