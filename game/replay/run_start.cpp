/*
 * Copies the starting conditions of a run out of an engine into a RunStart, and writes a RunStart
 * back into another engine before playback. The two functions mirror each other. A value that one
 * captures has to be put back by the other, or the replay starts from a different state and can
 * drift from the recording.
 */
#include "game/replay/run_start.h"

#include "game/scenes/initial_records.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "game/state/records.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"

#ifndef ALTURA_BUILD_ID
#define ALTURA_BUILD_ID "altura"
#endif

namespace game::replay {

const std::string& buildId() {
  static const std::string id = ALTURA_BUILD_ID;
  return id;
}

RunStart captureStart(eng::Engine& engine, std::uint64_t seed) {
  RunStart s;
  s.buildId = buildId();
  s.seed = seed;
  s.ringShown = engine.renderer().ringShown();
  const eng::FrameClock::State clock = engine.clock().state();
  s.clockTime = clock.time;
  s.clockAccumulator = clock.accumulator;
  s.timeScale = clock.timeScale;
  for (const char* key : prefs::kAll) s.settings.emplace_back(key, engine.prefs().getInt(key));
  // The record holds its initial values before loadRecord is called on it, and just the best
  // height is taken from it.
  SaveData save = initialRecords().save;
  loadRecord(engine, save);
  s.bestHeight = save.TopScoreS;
  MoedasData coins = initialRecords().coins;
  loadRecord(engine, coins);
  s.walletCoins = coins.Coins;
  s.walletRubies = coins.Rubi;
  return s;
}

void applyStart(eng::Engine& engine, const RunStart& start) {
  for (const auto& [key, value] : start.settings) engine.prefs().setInt(key, value);
  // Only the best height comes from the replay. The other fields are saved at their initial
  // values, whatever the recorded player had there.
  SaveData save = initialRecords().save;
  save.TopScoreS = start.bestHeight;
  saveRecord(engine, save);
  MoedasData coins = initialRecords().coins;
  coins.Coins = start.walletCoins;
  coins.Rubi = start.walletRubies;
  saveRecord(engine, coins);
  engine.clock().restore({start.clockTime, start.clockAccumulator, start.timeScale});
  engine.renderer().setRingShown(start.ringShown);
  engine.random().seed(start.seed);
}

}  // namespace game::replay
