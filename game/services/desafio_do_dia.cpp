/*
 * Carries the daily climb from the menu button to the run. Jogar() gets a seed from the server, or
 * from the date when there is no server, and play() leaves it in nextRunIsDaily() before loading
 * the game scene. beginRun() then moves it to dailyRunInPlay() and seeds the engine's random
 * source, so it has to run before anything draws a random number for the level.
 */
#include "game/services/desafio_do_dia.h"

#include <map>
#include <utility>

#include "game/scenes/scene_list.h"
#include "game/services/leaderboard_ids.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/storage/prefs.h"

namespace game {

std::optional<DailyClimb>& nextRunIsDaily() {
  thread_local std::optional<DailyClimb> next;
  return next;
}

std::optional<DailyClimb>& dailyRunInPlay() {
  thread_local std::optional<DailyClimb> now;
  return now;
}

void beginRun(eng::Engine& e) {
  thread_local std::map<const eng::Engine*, eng::Random> before;  // per engine (tests run several)
  // Taking the request empties it, so a later load is an ordinary run unless someone asks again.
  dailyRunInPlay() = std::exchange(nextRunIsDaily(), std::nullopt);
  auto kept = before.find(&e);
  if (dailyRunInPlay()) {
    // Copied before the seeding below, and only if no copy is kept: after two daily climbs in a
    // row, the next ordinary run still resumes from the state before the first.
    if (kept == before.end()) before.emplace(&e, e.random());
    e.random().seed(dailyRunInPlay()->seed);
  } else if (kept != before.end()) {
    e.random() = kept->second;
    before.erase(kept);
  }
}

// Hashes the prefixed date byte by byte, so the same date gives the same seed on each device. The
// final shift clears the top bit, which keeps the seed within a signed 64-bit range.
std::uint64_t localDailySeed(const std::string& date) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : "altura daily " + date) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h >> 1;
}

namespace {

// The server's clock wins over the device's, so both sides agree on which UTC day it is.
std::int64_t now(eng::Engine& e) {
  if (eng::OnlineLeaderboard* o = e.services().onlineLeaderboard()) return o->now();
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

void climbDailyAgain(eng::Engine& e) {
  const std::optional<DailyClimb>& d = dailyRunInPlay();
  if (d && d->date == eng::OnlineLeaderboard::utcDate(now(e))) nextRunIsDaily() = d;
}

bool climbedToday(eng::Engine& e) {
  eng::LocalLeaderboard* local = e.services().localLeaderboard();
  if (!local) return false;
  const std::string today = eng::OnlineLeaderboard::utcDate(now(e));
  for (const auto& entry : local->entries(kDailyLocalBoard))
    if (eng::OnlineLeaderboard::utcDate(entry.when) == today) return true;
  return false;
}

void DesafioDoDia::play(const DailyClimb& d) {
  eng::debugLog("daily climb of " + d.date + ": seed " + std::to_string(d.seed));
  nextRunIsDaily() = d;
  engine().scenes().load(scenes::kJogo);
}

void DesafioDoDia::Jogar() {
  if (asking_) return;
  eng::OnlineLeaderboard* o = engine().services().onlineLeaderboard();
  const std::string today = eng::OnlineLeaderboard::utcDate(now(engine()));
  if (!o) {
    play({localDailySeed(today), today});
    return;
  }
  if (auto d = o->daily()) {
    play({d->seed, d->date});
    return;
  }
  // Set before the request, so an answer that arrives during the call can still clear it. Until
  // then further presses are ignored.
  asking_ = true;
  // The answer may come after the menu is gone, hence the ref and not a bare pointer.
  o->fetchDaily([ref = gameObject().refTo(this)](std::optional<eng::OnlineLeaderboard::Daily> d) {
    DesafioDoDia* self = ref.get();
    if (!self) return;
    self->asking_ = false;
    if (d) {
      self->play({d->seed, d->date});
      return;
    }
    // Without the server's seed the climb would not be everyone's: say so instead.
    self->noticeLeft_ = 3;
  });
}

void DesafioDoDia::update() {
  if (eng::GameObject* badge = feito.get()) {
    const bool done = climbedToday(engine());
    if (badge->activeSelf() != done) badge->setActive(done);
  }
  if (eng::Label* l = aviso.get()) {
    // Counts down in unscaled time, so a changed game speed doesn't stretch the notice, and stops
    // at zero.
    noticeLeft_ = std::max(0.0f, noticeLeft_ - engine().clock().unscaledDeltaTime());
    if (noticeLeft_ > 0) engine().wakeWithin(noticeLeft_);
    const bool pt = engine().prefs().getInt(prefs::kIdioma) == 0;
    const std::string text = asking_           ? (pt ? "Buscando…" : "Fetching…")
                             : noticeLeft_ > 0 ? (pt ? "Sem conexão" : "Offline")
                                               : (pt ? "Desafio do dia" : "Daily climb");
    if (l->text != text) l->text = text;
  }
}

}  // namespace game
