/*
 * Times loading the run scene, and writing a record out and reading it back. Both kinds build
 * their test engine once, before timing starts. The record benchmarks share one template and
 * differ only in which part of the initial records they pass to it.
 */
#include <benchmark/benchmark.h>

#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/state/record_keeping.h"
#include "support/test_engine.h"

namespace {

void BM_LoadJogo(benchmark::State& state) {
  testsupport::TestEngine t(1);
  game::registerScenes(t.engine, {});
  for (auto _ : state) t.engine.loadSceneNow("Jogo");
  // Counted after the loop, so it gives the objects left by the last load.
  state.counters["objects"] = static_cast<double>(t.engine.liveObjectCount());
}
BENCHMARK(BM_LoadJogo)->Unit(benchmark::kMicrosecond);

// Saving goes through a temporary file, fsync and rename with a backup: the disk's sync
// time dominates.
template <class R>
void saveAndLoad(benchmark::State& state, R record) {
  testsupport::TestEngine t(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::saveRecord(t.engine, record));
    // Loading gets its own copy to fill, so `record` stays unchanged and every iteration saves the
    // same values.
    R loaded = record;
    benchmark::DoNotOptimize(game::loadRecord(t.engine, loaded));
  }
}

void BM_SaveLoad_SaveData(benchmark::State& s) { saveAndLoad(s, game::initialRecords().save); }
void BM_SaveLoad_MoedasData(benchmark::State& s) { saveAndLoad(s, game::initialRecords().coins); }
void BM_SaveLoad_LojaDataD(benchmark::State& s) { saveAndLoad(s, game::initialRecords().loja); }
void BM_SaveLoad_CenaData(benchmark::State& s) { saveAndLoad(s, game::initialRecords().cena); }
void BM_SaveLoad_MissiData(benchmark::State& s) { saveAndLoad(s, game::initialRecords().missi); }
BENCHMARK(BM_SaveLoad_SaveData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoad_MoedasData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoad_LojaDataD)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoad_CenaData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLoad_MissiData)->Unit(benchmark::kMicrosecond);

}  // namespace
