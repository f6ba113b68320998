// What the server keeps: players, verified runs and their replays, the boards. Every change
// is one transaction, so a server killed at any moment leaves either all of a submission or
// none of it, and nothing is kept in the process that another server on the database needs.
#pragma once

#include "server/board/calendar.h"
#include "server/store/db.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace altura::server {

struct PlayerRow {
  std::int64_t id = 0;
  std::optional<std::string> name;
  std::int64_t createdAt = 0;
};

struct BoardRef {
  board::Board board = board::Board::All;
  std::int64_t period = 0;
};

struct EntryRow {
  std::int64_t rank = 0;
  std::int64_t player = 0;
  std::optional<std::string> name;
  std::int64_t height = 0;
  std::int64_t achievedAt = 0;
  std::optional<std::int64_t> replay;  // the run whose replay can be fetched
};

// A run the simulation has played again, ready to be kept.
struct NewRun {
  std::int64_t player = 0;
  bool daily = false;
  std::int64_t day = 0;  // the UTC day it counts for
  std::int64_t submittedAt = 0;
  std::int64_t height = 0;
  std::int64_t coins = 0;
  std::int64_t frames = 0;
  std::uint64_t seed = 0;
  std::uint64_t stateHash = 0;
  std::int64_t formatVersion = 0;
  std::string sha;    // 32 bytes
  std::string bytes;  // the replay file
};

struct RunRow {
  std::int64_t id = 0;
  std::int64_t player = 0;
  bool daily = false;
  std::int64_t day = 0;
  std::int64_t submittedAt = 0;
  std::int64_t height = 0;
  std::int64_t coins = 0;
  std::int64_t frames = 0;
  std::uint64_t seed = 0;
  std::uint64_t stateHash = 0;
  bool improved = false;
};

struct Recorded {
  RunRow run;
  bool duplicate = false;  // the same file was kept before (by this player)
};

// The boards a run lands on.
std::vector<BoardRef> boardsOf(bool daily, std::int64_t day);

class Store {
 public:
  explicit Store(db::Pool& pool) : pool_(pool) {}

  std::int64_t createPlayer(const std::string& tokenHash, std::int64_t now);
  std::optional<PlayerRow> playerByToken(const std::string& tokenHash);
  std::optional<PlayerRow> player(std::int64_t id);
  void setName(std::int64_t id, const std::string& name, std::int64_t now);

  // Submissions tried by a player since a moment (for the rate limit), and one more.
  std::int64_t attemptsSince(std::int64_t player, std::int64_t since);
  void addAttempt(std::int64_t player, std::int64_t at, const std::string& outcome);

  std::optional<RunRow> runBySha(const std::string& sha);
  // Another file of the very same climb (same seed, final state and length).
  std::optional<RunRow> runByClimb(std::uint64_t seed, std::uint64_t stateHash, std::int64_t frames);

  // Keeps a verified run: the run, its board entries where it beats the player's best, the
  // rank counts, and its replay when it made an entry. A file kept before is not kept again.
  Recorded recordRun(const NewRun& run);

  std::vector<EntryRow> top(const BoardRef& b, int n);
  // The player's row and up to n rows on either side (empty when not on the board).
  std::vector<EntryRow> around(const BoardRef& b, std::int64_t player, int n);
  std::optional<EntryRow> entry(const BoardRef& b, std::int64_t player);
  std::int64_t total(const BoardRef& b);
  std::int64_t rankOfHeight(const BoardRef& b, std::int64_t height);

  std::optional<std::string> replay(std::int64_t runId);

  // Today's seed of the daily climb: drawn at random the first time the day is asked for and
  // kept, so every server on the database hands out the same one and none can be known early.
  std::uint64_t dailySeed(std::int64_t day);

  bool healthy();

  // Bulk loading for benchmarks: entries straight into a board, ranks rebuilt from them.
  void rebuildRanks(const BoardRef& b);

 private:
  db::Pool& pool_;
};

}  // namespace altura::server
