/*
 * Carries a recorded run from the request to the scene that plays it: raceReplay() fills a pending
 * slot and loads the scene, then beginRace() moves that slot into play and reseeds the engine.
 */
#include "game/replay/race.h"

#include <utility>

#include "game/replay/verify.h"
#include "game/scenes/scene_list.h"
#include "game/services/desafio_do_dia.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"

namespace game::replay {

std::optional<Race>& nextRunRaces() {
  // One slot per thread, so engines on different threads never share a race.
  thread_local std::optional<Race> next;
  return next;
}

std::optional<Race>& raceInPlay() {
  thread_local std::optional<Race> now;
  return now;
}

void beginRace(eng::Engine& engine) {
  // Emptying the slot makes a request good for one run; with none pending, an earlier race is
  // cleared too.
  raceInPlay() = std::exchange(nextRunRaces(), std::nullopt);
  if (raceInPlay()) engine.random().seed(raceInPlay()->seed);
}

int runTheme(eng::Engine& engine) {
  return raceInPlay() ? raceInPlay()->theme : engine.prefs().getInt(prefs::kCenario);
}

bool raceReplay(eng::Engine& engine, std::span<const std::uint8_t> bytes, std::string* error) {
  const std::optional<Info> info = readInfo(bytes, error);
  if (!info) return false;
  nextRunRaces() = Race{{bytes.begin(), bytes.end()}, info->seed, info->theme, info->height};
  // A player who races has a run to race: the ghost's setting, never chosen, turns on.
  if (!engine.prefs().hasKey(prefs::kFantasma)) engine.prefs().setInt(prefs::kFantasma, 1);
  // Recorder prefers a pending daily climb over a race when it picks the seed.
  nextRunIsDaily().reset();
  engine.scenes().load(scenes::kJogo);
  return true;
}

}  // namespace game::replay
