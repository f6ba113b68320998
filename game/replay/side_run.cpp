/*
 * Plays a recorded run in a second engine on the game's thread by swapping the game's per-thread
 * globals for a private set. Opening decodes the file and its frames first, so a SideRun is built
 * only from bytes that read. Construction, stepping, restarting and destruction each hold an
 * Inside guard while they touch the playback; the methods that just read the run's standing take
 * none.
 */
#include "game/replay/side_run.h"

#include <utility>

#include "game/menus/persistir.h"
#include "game/pickups/coins_scripts.h"
#include "game/replay/race.h"
#include "game/run/control_player.h"
#include "game/run/game_controller.h"
#include "game/run/tags.h"
#include "game/services/desafio_do_dia.h"
#include "game/state/moedas_script.h"
#include "platform/core/engine.h"

namespace game::replay {

struct SideRun::ThreadState {
  GameController* controller = nullptr;
  MoedasScript* wallet = nullptr;
  eng::Ref<Persistir> kept;
  std::optional<DailyClimb> nextDaily, daily;
  std::optional<Race> nextRace, race;

  // Trades this set with the thread's.
  void swap() {
    // A swap undoes itself, so the same call puts the set in and takes it out again, and calls
    // must come in pairs. A per-thread value left off this list would be shared by both engines.
    std::swap(controller, GameController::instance);
    std::swap(wallet, MoedasScript::instance);
    std::swap(kept, Persistir::pr);
    std::swap(nextDaily, nextRunIsDaily());
    std::swap(daily, dailyRunInPlay());
    std::swap(nextRace, nextRunRaces());
    std::swap(race, raceInPlay());
  }
};

namespace {

// The side run's set in place for as long as it lives.
class Inside {
 public:
  explicit Inside(SideRun::ThreadState& own) : own_(own) { own_.swap(); }
  // Runs on every way out of the scope, exceptions included, so the game gets its own set back.
  ~Inside() { own_.swap(); }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;

 private:
  SideRun::ThreadState& own_;
};

}  // namespace

std::unique_ptr<SideRun> SideRun::open(std::span<const std::uint8_t> bytes, std::string* error) {
  Parsed parsed = decode(bytes);
  if (!parsed.file) {
    if (error) *error = parsed.error;
    return nullptr;
  }
  auto frames = framesOf(*parsed.file);
  if (!frames) {
    if (error) *error = "the replay is damaged (its frames do not read)";
    return nullptr;
  }
  return std::unique_ptr<SideRun>(new SideRun(std::move(*parsed.file), std::move(*frames)));
}

SideRun::SideRun(ReplayFile file, std::vector<eng::InputFrame> frames)
    : file_(std::move(file)), own_(std::make_unique<ThreadState>()) {
  // The lengths are copied out here because the frames are moved into the Playback below.
  frameSeconds_.reserve(frames.size());
  for (const eng::InputFrame& f : frames) {
    frameSeconds_.push_back(eng::InputFrame::seconds(f.ticks));
    totalSeconds_ += frameSeconds_.back();
  }
  Inside in(*own_);
  play_ = std::make_unique<Playback>(file_.start, std::move(frames));
  // The recorded clock need not start at zero, so runTime subtracts this value.
  startTime_ = play_->engine().clock().time();
}

SideRun::~SideRun() {
  Inside in(*own_);
  // Destroyed by hand while the guard is alive. Left to the member destructors, the engine would
  // go after the guard had put the game's set back.
  play_.reset();
}

bool SideRun::step() {
  if (play_->done()) return false;
  // played() is the index of the frame about to play, so its length is added before the step moves
  // on.
  playedSeconds_ += frameSeconds_[play_->played()];
  Inside in(*own_);
  return play_->step();
}

void SideRun::restart() {
  Inside in(*own_);
  play_->restart();
  // The cached character belongs to the playing that was just thrown away.
  character_ = {};
  startTime_ = play_->engine().clock().time();
  playedSeconds_ = 0;
}

double SideRun::nextFrameSeconds() const { return done() ? 0 : frameSeconds_[play_->played()]; }

double SideRun::runTime() const { return static_cast<double>(play_->engine().clock().time() - startTime_); }

int SideRun::height() {
  const eng::GameObject* c = character();
  const ControlPlayer* control = c ? c->getComponent<ControlPlayer>() : nullptr;
  return control ? control->topScore : 0;
}

int SideRun::coins() {
  const eng::GameObject* c = character();
  // Looks through the direct children alone and takes the first purse found; with no character or
  // no purse the count is 0.
  for (std::size_t i = 0; c && i < c->childCount(); ++i)
    if (const eng::GameObject* part = c->child(i))
      if (const auto* purse = part->getComponent<Coins_Scripts>()) return purse->moedasAtual;
  return 0;
}

eng::GameObject* SideRun::character() {
  eng::GameObject* c = character_.get();
  // The tag search is repeated only when the cached object is gone or marked destroyed.
  if (!c || c->destroyed()) {
    c = play_->engine().findWithTag(tags::kPlay);
    character_ = c ? c->ref() : eng::Ref<eng::GameObject>{};
  }
  return c;
}

}  // namespace game::replay
