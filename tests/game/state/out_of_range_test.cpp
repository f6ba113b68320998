// Stored values no build of the game writes (edited or damaged files) must leave every
// screen and the run playable; the sanitizer build runs this same table.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <vector>
#include <ostream>
#include <string>

#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "support/test_engine.h"

namespace {

struct Stored {
  const char* name;
  // Runs against a first engine; the test then opens a second one on the same directory to read
  // what this left.
  std::function<void(eng::Engine&)> write;
};

void pref(eng::Engine& e, const char* key, int value) {
  e.prefs().setInt(key, value);
  // Flushed at once so the value is in the directory before the second engine opens it.
  e.prefs().flush();
}

// Changes a copy of the initial record and saves it, so fields the case does not mention keep
// ordinary values and the file keeps its usual name.
template <class R, class F>
void record(eng::Engine& e, R initial, F change) {
  change(initial);
  game::saveRecord(e, initial);
}

const Stored kStored[] = {
    {"negative coins and rubies",
     [](eng::Engine& e) {
       record(e, game::initialRecords().coins, [](game::MoedasData& w) {
         w.Coins = -500;
         // The smallest 32-bit number, written as a subtraction because 2147483648 does not fit an
         // int.
         w.Rubi = -2147483647 - 1;
         w.Dinheiro = -1;
       });
     }},
    {"the largest balance", [](eng::Engine& e) {
       record(e, game::initialRecords().coins, [](game::MoedasData& w) { w.Coins = w.Rubi = 2147483647; });
     }},
    {"character 99", [](eng::Engine& e) { pref(e, game::prefs::kPersonagem, 99); }},
    {"character -1", [](eng::Engine& e) { pref(e, game::prefs::kPersonagem, -1); }},
    {"theme -1", [](eng::Engine& e) { pref(e, game::prefs::kCenario, -1); }},
    {"theme 99", [](eng::Engine& e) { pref(e, game::prefs::kCenario, 99); }},
    {"every setting out of range",
     [](eng::Engine& e) {
       // A key beginning with M gets -7 and another one 99, so the case can leave the range in
       // both directions.
       for (const char* key : game::prefs::kAll) pref(e, key, key[0] == 'M' ? -7 : 99);
     }},
    {"states 99 and -3",
     [](eng::Engine& e) {
       // The record operations set states from 0 to 2, so 99 and -3 mean nothing. This array is
       // also longer than the usual 21 entries.
       record(e, game::initialRecords().loja, [](game::LojaDataD& l) { l.PersoSave = std::vector<int>(30, 99); });
       record(e, game::initialRecords().cena, [](game::CenaData& c) { c.CenaSave = std::vector<int>(9, -3); });
       record(e, game::initialRecords().missi, [](game::MissiData& m) { m.MissiSave = std::vector<int>(2, 99); });
     }},
    {"a negative best height", [](eng::Engine& e) {
       record(e, game::initialRecords().save, [](game::SaveData& s) { s.TopScoreS = -100000; });
     }},
};

// GoogleTest finds this by its name and argument types and uses it to print a failing case by
// name.
void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }

class OutOfRange : public ::testing::TestWithParam<Stored> {};

TEST_P(OutOfRange, EveryScreenAndTheRunPlayOn) {
  testsupport::TempDir dir;
  {
    // The inner block ends this engine before the next one opens the directory, so the scenes work
    // from stored values and not from memory.
    eng::Engine e(eng::EngineOptions{dir.path(), 1, false});
    GetParam().write(e);
  }
  eng::Engine e(eng::EngineOptions{dir.path(), 1, false});
  game::registerScenes(e, game::GameSettings{});
  for (const char* scene : {game::scenes::kMenu, game::scenes::kLoja, game::scenes::kLojaRubis, game::scenes::kCenario,
                            game::scenes::kMissoes, game::scenes::kJogo}) {
    ASSERT_TRUE(e.loadSceneNow(scene)) << scene;
    // Twenty frames make a third of a second of play, after which the loaded scene must still be
    // the active one.
    for (int i = 0; i < 20; ++i) e.runFrame(1.0f / 60);
    EXPECT_EQ(e.scenes().active().name, scene);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, OutOfRange, ::testing::ValuesIn(kStored), [](const ::testing::TestParamInfo<Stored>& info) {
  std::string n;
  // Characters other than letters and digits become underscores: "theme -1" turns into theme__1.
  for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
});

}  // namespace
