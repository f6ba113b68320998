/*
 * Keeps score boards in memory and, when it has a data directory, mirrors them to one text file.
 * The constructor loads the list; a report that passes the checks then changes one board and has
 * save() write the whole list again. The order of boards_ carries meaning: the board reported last
 * stands at the back, and that is the one the screen gets. A single flag, fail_, makes the set-up
 * steps throw and the answers come back as no.
 */
#include "platform/services/leaderboard.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_dir.h"

namespace eng {
namespace {

constexpr const char* kHeader = "altura-leaderboard 1";

// Higher score first, and on equal scores the earlier one: 50 at time 10 comes before 50 at time
// 15. The sort in load() and the search in reportScore() have to share this order, because
// upper_bound needs a list sorted by the same rule.
bool betterFirst(const LocalLeaderboard::Entry& a, const LocalLeaderboard::Entry& b) {
  return a.score != b.score ? a.score > b.score : a.when < b.when;
}

// Board ids go into a line of the file; one that could break the line is refused.
bool plainWord(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f;
  });
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(std::string dataDir) {
  if (!dataDir.empty()) path_ = dataDir + "/" + kFileName;
  const char* fail = std::getenv("ALTURA_LEADERBOARD_FAIL");
  // Only the exact value 1 switches failure on; an unset variable or any other text leaves it off.
  fail_ = fail && std::string(fail) == "1";
  now_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  load();
}

void LocalLeaderboard::log(const std::string& line) const {
  if (debugLogging_) debugLog("local leaderboard: " + line);
}

void LocalLeaderboard::initialise(const Configuration&) {
  if (fail_) throw std::runtime_error("local leaderboard: initialise failed (ALTURA_LEADERBOARD_FAIL)");
  initialised_ = true;
}

void LocalLeaderboard::setDebugLogging(bool on) {
  if (fail_) throw std::runtime_error("local leaderboard: debug logging refused (ALTURA_LEADERBOARD_FAIL)");
  debugLogging_ = on;
}

void LocalLeaderboard::activate() {
  if (fail_) throw std::runtime_error("local leaderboard: activate failed (ALTURA_LEADERBOARD_FAIL)");
  log("active");
}

void LocalLeaderboard::signIn(std::function<void(bool ok)> done) {
  signedIn_ = !fail_;
  log(signedIn_ ? "local player signed in" : "sign-in failed");
  if (done) done(signedIn_);
}

void LocalLeaderboard::reportScore(std::int64_t score, const std::string& boardId, std::function<void(bool ok)> done) {
  // Recorded before any check, so reports() also lists the calls that are refused or fail.
  reports_.push_back({boardId, score});
  bool ok = !fail_ && plainWord(boardId);
  if (ok) {
    auto it = std::find_if(boards_.begin(), boards_.end(), [&](const Stored& b) { return b.boardId == boardId; });
    Stored board = it == boards_.end() ? Stored{boardId, {}} : std::move(*it);
    // The board is taken out here and pushed back at the end, which makes it the most recent one.
    if (it != boards_.end()) boards_.erase(it);
    const Entry e{score, now_()};
    // Putting 50 at time 15 into a list of 50 at time 10 and 30 at time 20 lands it between them.
    // A full tie goes after the entry already there.
    board.entries.insert(std::upper_bound(board.entries.begin(), board.entries.end(), e, betterFirst), e);
    // With 100 entries kept, the 101st pushes out the worst, which can be the new score itself.
    if (board.entries.size() > kKept) board.entries.resize(kKept);
    boards_.push_back(std::move(board));
    // A failed write answers no, but the entry stays in memory and goes out with the next save.
    ok = save();
  }
  log(ok ? "reported " + std::to_string(score) : "report failed");
  if (done) done(ok);
}

void LocalLeaderboard::showLeaderboard() {
  if (fail_) {
    log("no screen: the service is out of reach");
    if (outOfReach_) outOfReach_();
    return;
  }
  if (screen_) screen_(board());
}

LocalLeaderboard::Board LocalLeaderboard::board(const std::string& boardId) const {
  Board out;
  out.signedIn = signedIn_;
  const Stored* b = nullptr;
  if (boardId.empty()) {
    if (!boards_.empty()) b = &boards_.back();
  } else {
    for (const Stored& s : boards_)
      if (s.boardId == boardId) b = &s;
  }
  // An unknown board is no error: the caller gets its own id back with an empty list.
  if (!b) {
    out.boardId = boardId;
    return out;
  }
  out.boardId = b->boardId;
  out.best.assign(b->entries.begin(), b->entries.begin() + std::min(kShown, b->entries.size()));
  return out;
}

std::vector<LocalLeaderboard::Entry> LocalLeaderboard::entries(const std::string& boardId) const {
  for (const Stored& s : boards_)
    if (s.boardId == boardId) return s.entries;
  return {};
}

// The file: a header line, then "board ID" lines each followed by its "score N WHEN" lines.
// What cannot be read is skipped: a damaged line costs that line, never the list.
void LocalLeaderboard::load() {
  if (path_.empty()) return;
  std::optional<std::string> bytes = readWholeFile(path_);
  if (!bytes || bytes->rfind(kHeader, 0) != 0) {
    if (bytes) debugLog("local leaderboard: " + path_ + " is not a leaderboard file; the backup is read");
    bytes = readWholeFile(path_ + ".bak");
    if (!bytes || bytes->rfind(kHeader, 0) != 0) return;
  }
  std::istringstream in(*bytes);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "board") {
      std::string id;
      if (words >> id) boards_.push_back({id, {}});
    } else if (kind == "score" && !boards_.empty()) {
      Entry e;
      if (words >> e.score >> e.when) boards_.back().entries.push_back(e);
    }
  }
  for (Stored& b : boards_) {
    // The file's order is not relied on, since later inserts need a sorted list.
    std::stable_sort(b.entries.begin(), b.entries.end(), betterFirst);
    if (b.entries.size() > kKept) b.entries.resize(kKept);
  }
}

bool LocalLeaderboard::save() const {
  if (path_.empty()) return true;
  std::ostringstream out;
  out << kHeader << '\n';
  for (const Stored& b : boards_) {
    out << "board " << b.boardId << '\n';
    for (const Entry& e : b.entries) out << "score " << e.score << ' ' << e.when << '\n';
  }
  if (saver_ ? saver_(path_, out.str()) : writeFileAtomically(path_, out.str(), true)) return true;
  debugLog("local leaderboard: could not write " + path_);
  return false;
}

}  // namespace eng
