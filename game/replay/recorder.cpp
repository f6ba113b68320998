#include "game/replay/recorder.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/replay/playback.h"
#include "game/replay/race.h"
#include "game/replay/run_start.h"
#include "game/replay/verify.h"
#include "game/services/desafio_do_dia.h"
#include "game/services/envio_corrida.h"
#include "game/state/pref_keys.h"
#include "platform/core/log.h"
#include "platform/storage/prefs.h"
#include "platform/storage/atomic_file.h"

namespace game::replay {
namespace {

namespace fs = std::filesystem;

// "NNNNNN.replay": six digits (or more, past a million runs).
std::optional<long> historyNumber(const std::string& name) {
  constexpr std::string_view kSuffix = ".replay";
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
  const std::string digits = name.substr(0, name.size() - kSuffix.size());
  if (digits.size() < 6 || digits.size() > 12 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stol(digits);
}

std::vector<std::pair<long, fs::path>> history(const std::string& dir) {
  std::vector<std::pair<long, fs::path>> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (const auto n = historyNumber(it->path().filename().string()); n && it->is_regular_file(ec))
      out.emplace_back(*n, it->path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string numbered(long n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return digits + ".replay";
}

}  // namespace

std::string replayDir(const std::string& dataDir) { return dataDir + "/replays"; }
std::string bestReplayPath(const std::string& dataDir) { return replayDir(dataDir) + "/best.replay"; }
std::string dailyReplayPath(const std::string& dataDir) { return replayDir(dataDir) + "/daily.replay"; }

void settleGhostDefault(eng::Engine& engine) {
  if (engine.dataDir().empty() || engine.prefs().hasKey(prefs::kFantasma)) return;
  std::error_code ec;
  if (fs::is_regular_file(bestReplayPath(engine.dataDir()), ec)) engine.prefs().setInt(prefs::kFantasma, 1);
}

Recorder::Recorder(eng::Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {
  if (engine_.dataDir().empty()) settings_.history = false;
  if (settings_.history) settleGhostDefault(engine_);
  engine_.addWatcher(this);
}

Recorder::~Recorder() {
  quit();
  engine_.removeWatcher(this);
}

void Recorder::sceneLoading(const std::string& name) {
  if (active_) finish(/*quit=*/true);
  if (name != "Jogo") return;
  // A seeded engine gives its runs seeds from its own source, so the same command line
  // plays the same runs; otherwise each run's climb is new.
  // The daily climb plays the day's seed, the same for every player; a race, the seed
  // (and the theme) of the run it races.
  const std::optional<DailyClimb>& daily = nextRunIsDaily();
  const std::optional<Race>& race = nextRunRaces();
  const std::uint64_t seed = daily ? daily->seed
                             : race ? race->seed
                             : engine_.seeded() ? engine_.random().bits()
                                                : eng::Random::entropy();
  engine_.random().seed(seed);
  engine_.setQuantisedFrames(true);
  start_ = captureStart(engine_, seed);
  start_.daily = daily.has_value();
  if (race && !daily)
    for (auto& [key, value] : start_.settings)
      if (key == prefs::kCenario) value = race->theme;
  frames_ = FrameEncoder{};
  active_ = true;
}

void Recorder::frameInput(const eng::InputFrame& input) {
  if (!active_) return;
  frames_.add(input);
  if (frames_.frames() >= kMaxFrames || frames_.bytesSoFar() > kMaxFileBytes / 2) finish(/*quit=*/true);
}

void Recorder::frameDone() {
  if (active_ && frames_.frames() > 0 && runOver(engine_)) finish(/*quit=*/false);
}

void Recorder::quit() {
  if (active_) finish(/*quit=*/true);
}

void Recorder::finish(bool quit) {
  active_ = false;
  const Standing end = standingOf(engine_);
  ReplayFile f;
  f.start = start_;
  f.frames = frames_.frames();
  f.stream = frames_.finish();
  f.result = {quit, end.height, end.coins, end.stateHash};
  last_ = encode(f);
  write(last_, end.height, quit);
}

void Recorder::write(const std::vector<std::uint8_t>& bytes, int height, bool quit) {
  // A run the player finished may be a new best for the world's boards; one left half way
  // is no climb to rank.
  if (!quit) queueFinishedRun(engine_, bytes, height, start_.daily);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!settings_.alsoTo.empty() && !alsoToDone_) {
    alsoToDone_ = true;
    if (!eng::writeFileAtomically(settings_.alsoTo, text, false)) alsoToError_ = "could not write " + settings_.alsoTo;
  }
  if (!settings_.history) return;
  const std::string dir = replayDir(engine_.dataDir());
  std::error_code ec;
  fs::create_directories(dir, ec);
  auto kept = history(dir);
  const long next = kept.empty() ? 1 : kept.back().first + 1;
  if (!eng::writeFileAtomically(dir + "/" + numbered(next), text, false)) {
    eng::debugLog("replay: could not write " + dir + "/" + numbered(next));
    return;
  }
  kept.emplace_back(next, fs::path(dir) / numbered(next));
  while (kept.size() > static_cast<std::size_t>(kHistory)) {
    fs::remove(kept.front().second, ec);
    kept.erase(kept.begin());
  }
  // The best run is the highest one that ended (a run left half way is no climb to race);
  // the daily climb's, the highest of its day.
  if (quit) return;
  const auto keep = [&](const std::string& path, bool daily) {
    if (const auto old = eng::readWholeFile(path)) {
      const auto* b = reinterpret_cast<const std::uint8_t*>(old->data());
      if (const auto info = readInfo({b, old->size()});
          info && !info->quit && info->height >= height && (!daily || info->seed == start_.seed))
        return;
    }
    if (!eng::writeFileAtomically(path, text, false)) eng::debugLog("replay: could not write " + path);
  };
  keep(bestReplayPath(engine_.dataDir()), false);
  if (start_.daily) keep(dailyReplayPath(engine_.dataDir()), true);
  settleGhostDefault(engine_);
}

}  // namespace game::replay
