#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/autoplay.h"
#include "app/run_series.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/state/record_keeping.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/xml_record.h"
#include "support/test_engine.h"

namespace {

// Resident memory of this process in kB.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <class R>
bool parsesIfPresent(const eng::Engine& e, R record) {
  const auto bytes = eng::readWholeFile(game::recordPath(e, record));
  return !bytes || eng::readRecordXml(*bytes, R::kRoot, eng::visitorOf(record)) == eng::RecordRead::Loaded;
}

int soakRuns() {
  const char* v = std::getenv("ALTURA_SOAK_RUNS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 12;  // the short form CI runs; `make soak` asks for 200
}

// Many bot runs back to back through the game's own restart: nothing may pile up.
TEST(Soak, RunsBackToBackLeaveNoGrowthAndSoundFiles) {
  const int runs = soakRuns();
  const int baselineRun = std::max(2, runs / 10);
  testsupport::TestEngine t(42);
  eng::Engine& e = t.engine;
  game::registerScenes(e, {});
  e.loadSceneNow("Jogo");
  app::Autoplay bot(e, /*heedEnemies=*/false);  // short runs: the cycle is what is soaked
  app::RunSeries series(e, runs, nullptr);

  std::size_t baselineObjects = 0, lastObjects = 0;
  long baselineKb = 0, lastKb = 0;
  std::size_t seen = 0;
  bool more = true;
  bool startOfRun = true;
  while (more) {
    bot.beforeFrame();
    e.runFrame(1.0f / 60.0f);
    if (startOfRun) {
      // Measured on the same frame of every run, right after its scene came up.
      lastObjects = e.liveObjectCount();
      lastKb = residentKb();
      if (static_cast<int>(seen) + 1 == baselineRun) baselineObjects = lastObjects, baselineKb = lastKb;
      startOfRun = false;
    }
    more = series.afterFrame();
    if (series.results().size() == seen) continue;
    seen = series.results().size();
    startOfRun = true;
    const auto& r = series.results().back();
    ASSERT_FALSE(r.byLimit) << "run " << seen << " had to be stopped by the tool";
    const auto& init = game::initialRecords();
    ASSERT_TRUE(parsesIfPresent(e, init.save)) << "after run " << seen;
    ASSERT_TRUE(parsesIfPresent(e, init.coins)) << "after run " << seen;
  }
  ASSERT_EQ(static_cast<int>(series.results().size()), runs);
  EXPECT_LE(lastObjects, baselineObjects + 5) << "objects at the start of run " << baselineRun << " vs the last";
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LE(lastKb, baselineKb + 4096) << "resident kB at the start of run " << baselineRun << " vs the last";
#endif
}

}  // namespace
