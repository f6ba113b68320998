// Every purchase and the mission reward, stopped at each step the storage takes to
// change the disk, then launched again: the price and the item come together or not
// at all.
#include <gtest/gtest.h>

#include <cerrno>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/shops/cena_manager.h"
#include "game/shops/miision_manager.h"
#include "game/shops/novo_cen.h"
#include "game/shops/skins_gratis.h"
#include "game/shops/store_manager2.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "support/disk_stand_in.h"
#include "support/test_engine.h"

namespace {

using testsupport::DiskStandIn;
using testsupport::SimulatedKill;

// What a relaunch finds on the disk.
struct Found {
  int coins = 0, rubies = 0;
  game::LojaDataD loja = game::initialRecords().loja;
  game::CenaData cena = game::initialRecords().cena;
  game::MissiData missi = game::initialRecords().missi;
  int newSk1 = 0, newCen = 0;
};

template <class R>
void read(eng::Storage& s, R& record) {
  const std::string path = s.dataDir() + "/" + record.nameField().value_or("") + R::kSuffix;
  s.loadRecord(path, R::kRoot, eng::visitorOf(record));
}

// The next launch as far as the disk goes: its store completes what it finds, then reads.
Found relaunch(const std::string& dir) {
  eng::Storage s(dir);
  Found f;
  game::MoedasData w = game::initialRecords().coins;
  read(s, w);
  f.coins = w.Coins;
  f.rubies = w.Rubi;
  read(s, f.loja);
  read(s, f.cena);
  read(s, f.missi);
  f.newSk1 = s.prefs().getInt(game::prefs::kNewSk1);
  f.newCen = s.prefs().getInt(game::prefs::kNewCen);
  return f;
}

struct Purchase {
  const char* name;
  int coins, rubies;  // the wallet before
  const char* scene;
  std::function<void(eng::Engine&)> act;
  // Whether the price was taken and whether the item (or reward state) is there.
  std::function<bool(const Found&)> paid, got;
};

void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

void storeWallet(eng::Engine& e, int coins, int rubies) {
  game::MoedasData w = game::initialRecords().coins;
  w.Coins = coins;
  w.Rubi = rubies;
  ASSERT_TRUE(game::saveRecord(e, w));
}

template <class C>
C& on(eng::Engine& e, const char* object) {
  return *e.find(object)->getComponent<C>();
}

const Purchase kPurchases[] = {
    {"skin for coins", 49900, 0, game::scenes::kLoja,
     [](eng::Engine& e) { on<game::Store_Manager2>(e, "Loja").selectChar(1); },
     [](const Found& f) { return f.coins != 49900; }, [](const Found& f) { return f.loja.state(1) == 2; }},
    {"skin for rubies", 0, 500, game::scenes::kLoja,
     [](eng::Engine& e) { on<game::Store_Manager2>(e, "Loja").selectCharRubi(2); },
     [](const Found& f) { return f.rubies != 500; }, [](const Found& f) { return f.loja.state(2) == 2; }},
    {"special skin for coins", 40000, 0, game::scenes::kLoja,
     [](eng::Engine& e) { on<game::SkinsGratis>(e, "Loja").ComprarSkin(); },
     [](const Found& f) { return f.coins != 40000; }, [](const Found& f) { return f.newSk1 == 2; }},
    {"special skin for rubies", 0, 500, game::scenes::kLoja,
     [](eng::Engine& e) { on<game::SkinsGratis>(e, "Loja").SkinRubi(); },
     [](const Found& f) { return f.rubies != 500; }, [](const Found& f) { return f.newSk1 == 2; }},
    {"theme", 5000, 0, game::scenes::kCenario,
     [](eng::Engine& e) { on<game::Cena_Manager>(e, "LojaCenarios").selectChar(1); },
     [](const Found& f) { return f.coins != 5000; }, [](const Found& f) { return f.cena.state(1) == 2; }},
    {"extra theme", 5000, 0, game::scenes::kCenario,
     [](eng::Engine& e) { on<game::NovoCen>(e, "LojaCenarios").Comprar(); },
     [](const Found& f) { return f.coins != 5000; }, [](const Found& f) { return f.newCen == 2; }},
    {"mission reward", 0, 0, game::scenes::kMissoes,
     [](eng::Engine& e) { on<game::Miision_Manager>(e, "Missoes").selectChar(0); },
     [](const Found& f) { return f.coins != 0; }, [](const Found& f) { return f.missi.state(0) == 2; }},
};

// Runs the purchase on a fresh data directory, the disk stopping the process just before
// its `killAt`-th step (0: never). Returns how many steps the purchase took.
int attempt(const Purchase& p, const std::string& dir, int killAt) {
  int steps = 0;
  auto engine = std::make_unique<eng::Engine>(eng::EngineOptions{dir, 1, false});
  eng::Engine& e = *engine;
  game::registerScenes(e, game::GameSettings{});
  storeWallet(e, p.coins, p.rubies);
  game::SaveData best = game::initialRecords().save;
  best.TopScoreS = 100000;  // every mission reached
  game::saveRecord(e, best);
  e.loadSceneNow(p.scene);
  e.runFrame(1.0f / 60);
  e.storage().retryPending();
  bool killed = false;
  {
    DiskStandIn disk(testsupport::killAtStep(killAt, steps));
    try {
      p.act(e);
      e.runFrame(1.0f / 60);  // the end of the frame writes changed settings
    } catch (const SimulatedKill&) {
      killed = true;
    }
  }
  if (killed) {
    // Dead: nothing of this process reaches the disk any more, its teardown included.
    DiskStandIn dead([](testsupport::DiskStep, const std::string&) { return EIO; });
    engine.reset();
  }
  return steps;
}

class PurchaseKill : public ::testing::TestWithParam<Purchase> {};

TEST_P(PurchaseKill, ARelaunchFindsThePriceAndTheItemTogetherOrNeither) {
  const Purchase& p = GetParam();
  int total = 0;
  {
    testsupport::TempDir dir;
    total = attempt(p, dir.path(), 0);
    const Found whole = relaunch(dir.path());
    ASSERT_TRUE(p.paid(whole) && p.got(whole)) << "the purchase does not go through at all";
  }
  ASSERT_GT(total, 1);
  int before = 0, after = 0;
  for (int k = 1; k <= total; ++k) {
    testsupport::TempDir dir;
    attempt(p, dir.path(), k);
    const Found f = relaunch(dir.path());
    EXPECT_EQ(p.paid(f), p.got(f)) << "stopped before step " << k << " of " << total << ": paid " << p.paid(f)
                                   << ", got " << p.got(f);
    (p.paid(f) ? after : before)++;
    // And the store the relaunch made left nothing half done for the one after it.
    const Found again = relaunch(dir.path());
    EXPECT_EQ(p.paid(again), p.paid(f)) << k;
    EXPECT_EQ(p.got(again), p.got(f)) << k;
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

INSTANTIATE_TEST_SUITE_P(Each, PurchaseKill, ::testing::ValuesIn(kPurchases),
                         [](const ::testing::TestParamInfo<Purchase>& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c) n += std::isalnum(*c) ? *c : '_';
                           return n;
                         });

}  // namespace
