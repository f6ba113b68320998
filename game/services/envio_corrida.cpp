/*
 * Handles a finished run in two separate ways: queueFinishedRun() queues a replay that beats a
 * best, and the component reports a daily climb's height to the local board.
 */
#include "game/services/envio_corrida.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/services/desafio_do_dia.h"
#include "game/services/leaderboard_ids.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace game {

bool queueFinishedRun(eng::Engine& engine, std::span<const std::uint8_t> replay, int height, bool daily) {
  eng::OnlineLeaderboard* online = engine.services().onlineLeaderboard();
  if (!online || replay.empty() || !online->beatsAnyBest(height, daily)) return false;
  // The height is noted only after the queue has accepted the replay, so a refused one isn't
  // recorded as sent.
  if (!online->queueRun(std::string(reinterpret_cast<const char*>(replay.data()), replay.size()))) return false;
  online->noteRun(height, daily);
  return true;
}

void EnvioCorrida::update() {
  if (done_) return;
  eng::GameObject* p = engine().findWithTag(tags::kPlay);
  auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
  if (!control || !control->GameOver) return;
  // The game-over state lasts over many frames; this latch makes the report happen once per
  // component.
  done_ = true;
  if (dailyRunInPlay())
    if (eng::LocalLeaderboard* local = engine().services().localLeaderboard())
      local->reportScore(control->topScore, kDailyLocalBoard);
}

}  // namespace game
