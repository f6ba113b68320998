/*
 * Keeps players, runs, board entries, replays and daily seeds, and answers ranking questions about
 * them. Recording a run updates the player's entry on the boards where the height is a new best
 * and posts the change to rank_nodes, a table of counts from which ranks are worked out without
 * scanning entries. Plain reads borrow a connection for one call; writes go through
 * db::transaction, which may run its lambda again, so a lambda has to build its state afresh.
 * Entries and rank_nodes must change in the same transaction, or ranks drift away from the rows;
 * rebuildRanks derives one board's counts from its entries again.
 */
#include "server/store/store.h"

#include "server/board/rank_tree.h"

#include <sodium.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace altura::server {

using board::Board;
using db::Bytes;
using db::Connection;
using db::Param;

namespace {

// The database's integers are signed, so a seed or hash with its top bit set is stored as a
// negative number: all ones becomes -1 and comes back unchanged through asUnsigned. Equality in
// SQL still works, but order does not.
std::int64_t asSigned(std::uint64_t v) { return static_cast<std::int64_t>(v); }
std::uint64_t asUnsigned(std::int64_t v) { return static_cast<std::uint64_t>(v); }
std::string boardKey(Board b) { return board::boardName(b); }

// runFrom reads these by position, so a column added or moved here has to change there too.
const char* kRunColumns =
    "id, player_id, board, day, submitted_at, height, coins, frames, seed, state_hash, improved";

RunRow runFrom(const std::vector<db::Cell>& r) {
  RunRow run;
  run.id = r[0].asInt();
  run.player = r[1].asInt();
  run.daily = r[2].data == "daily";
  run.day = r[3].asInt();
  run.submittedAt = r[4].asInt();
  run.height = r[5].asInt();
  run.coins = r[6].asInt();
  run.frames = r[7].asInt();
  run.seed = asUnsigned(r[8].asInt());
  run.stateHash = asUnsigned(r[9].asInt());
  run.improved = r[10].asInt() != 0;
  return run;
}

std::optional<PlayerRow> playerFrom(const db::Result& r) {
  if (r.empty()) return std::nullopt;
  PlayerRow p;
  p.id = r.at(0, 0).asInt();
  // A NULL name leaves the field at its default instead of setting an empty one.
  if (!r.at(0, 1).null) p.name = r.at(0, 1).data;
  p.createdAt = r.at(0, 2).asInt();
  return p;
}

// The columns of a board row, joined with the player's name and the replay's presence.
const char* kEntrySelect =
    "SELECT e.player_id, p.name, e.height, e.achieved_at, r.run_id FROM entries e "
    "JOIN players p ON p.id = e.player_id LEFT JOIN replays r ON r.run_id = e.run_id ";

EntryRow entryFrom(const std::vector<db::Cell>& r) {
  EntryRow e;
  e.player = r[0].asInt();
  if (!r[1].null) e.name = r[1].data;
  e.height = r[2].asInt();
  e.achievedAt = r[3].asInt();
  // The LEFT JOIN gives NULL when no replay is stored for the entry's run, and the field then
  // stays at its default.
  if (!r[4].null) e.replay = r[4].asInt();
  return e;
}

// Node values of one board for a set of nodes, in one statement: the list is padded to a
// few fixed lengths (with node 0, which never exists) so each length is prepared once.
std::map<std::int64_t, std::int64_t> fetchNodes(Connection& c, const BoardRef& b, const std::set<std::int64_t>& nodes) {
  std::map<std::int64_t, std::int64_t> out;
  if (nodes.empty()) return out;
  // The width grows 32, 128, 512 and so on: 33 nodes use the 128 form with 95 slots filled by node
  // 0.
  std::size_t width = 32;
  while (width < nodes.size()) width *= 4;
  std::string sql = "SELECT node, n FROM rank_nodes WHERE board = $1 AND period = $2 AND node IN (";
  // $1 and $2 are the board and the period, so the first node is $3 and a width of 32 ends at $34.
  for (std::size_t i = 0; i < width; ++i) sql += (i ? ", $" : "$") + std::to_string(i + 3);
  sql += ")";
  std::vector<Param> params;
  params.reserve(width + 2);
  params.emplace_back(boardKey(b.board));
  params.emplace_back(b.period);
  for (auto n : nodes) params.emplace_back(n);
  while (params.size() < width + 2) params.emplace_back(std::int64_t{0});
  auto r = c.query(sql, params);
  // A node without a row is simply absent from the map, not entered as 0.
  for (auto& row : r.rows) out[row[0].asInt()] = row[1].asInt();
  return out;
}

// The rank tree names the nodes it needs for this height, one statement fetches them, and the tree
// adds them up.
std::int64_t countAbove(Connection& c, const BoardRef& b, std::int64_t height) {
  auto list = board::nodesAbove(height);
  auto nodes = fetchNodes(c, b, std::set<std::int64_t>(list.begin(), list.end()));
  return board::countAbove(height, nodes);
}

// Fills in the ranks of rows of one board, whatever heights they have.
void rankRows(Connection& c, const BoardRef& b, std::vector<EntryRow>& rows) {
  // Rows close in height share many nodes; the set keeps each once, so the whole list costs one
  // statement rather than one per row.
  std::set<std::int64_t> nodes;
  for (auto& r : rows)
    for (auto n : board::nodesAbove(r.height)) nodes.insert(n);
  auto values = fetchNodes(c, b, nodes);
  for (auto& r : rows) r.rank = 1 + board::countAbove(r.height, values);
}

// Returns the first match. The condition becomes part of the SQL text, so it must be a fixed
// fragment with its values passed in params.
std::optional<RunRow> runWhere(Connection& c, const std::string& where, std::initializer_list<Param> params) {
  auto r = c.query(std::string("SELECT ") + kRunColumns + " FROM runs WHERE " + where, params);
  if (r.empty()) return std::nullopt;
  return runFrom(r.rows[0]);
}

}  // namespace

// Lists the boards a run counts for. A daily run counts only on the daily board of its day; any
// other run counts on three, where the period is 0 for the all-time board, the week's number, or
// the day.
std::vector<BoardRef> boardsOf(bool daily, std::int64_t day) {
  if (daily) return {{Board::Daily, day}};
  return {{Board::All, 0}, {Board::Week, board::weekOfDay(day)}, {Board::Day, day}};
}

std::int64_t Store::createPlayer(const std::string& tokenHash, std::int64_t now) {
  // RETURNING hands back the new id from the INSERT itself, so no second query is needed on either
  // database.
  return db::transaction(pool_, true, [&](Connection& c) {
    auto r = c.query("INSERT INTO players (token_hash, created_at) VALUES ($1, $2) RETURNING id",
                     {Bytes{tokenHash}, now});
    return r.at(0, 0).asInt();
  });
}

std::optional<PlayerRow> Store::playerByToken(const std::string& tokenHash) {
  auto lease = pool_.acquire();
  // The hash has to go as Bytes, as createPlayer stored it: in SQLite a text never equals a blob,
  // even with the same bytes.
  return playerFrom(lease->query("SELECT id, name, created_at FROM players WHERE token_hash = $1", {Bytes{tokenHash}}));
}

std::optional<PlayerRow> Store::player(std::int64_t id) {
  auto lease = pool_.acquire();
  return playerFrom(lease->query("SELECT id, name, created_at FROM players WHERE id = $1", {id}));
}

// An unknown id changes no row and raises no error.
void Store::setName(std::int64_t id, const std::string& name, std::int64_t now) {
  db::transaction(pool_, true, [&](Connection& c) {
    c.query("UPDATE players SET name = $1, renamed_at = $2 WHERE id = $3", {name, now, id});
  });
}

std::int64_t Store::attemptsSince(std::int64_t player, std::int64_t since) {
  auto lease = pool_.acquire();
  // The start is inclusive: an attempt made exactly at since is counted.
  auto r = lease->query("SELECT COUNT(*) FROM attempts WHERE player_id = $1 AND at >= $2", {player, since});
  return r.at(0, 0).asInt();
}

void Store::addAttempt(std::int64_t player, std::int64_t at, const std::string& outcome) {
  db::transaction(pool_, true, [&](Connection& c) {
    c.query("INSERT INTO attempts (player_id, at, outcome) VALUES ($1, $2, $3)", {player, at, outcome});
  });
}

std::optional<RunRow> Store::runBySha(const std::string& sha) {
  auto lease = pool_.acquire();
  return runWhere(*lease, "replay_sha = $1", {Bytes{sha}});
}

std::optional<RunRow> Store::runByClimb(std::uint64_t seed, std::uint64_t stateHash, std::int64_t frames) {
  auto lease = pool_.acquire();
  // Different replay files may describe the same climb; the lowest id picks one of them
  // predictably.
  return runWhere(*lease, "seed = $1 AND state_hash = $2 AND frames = $3 ORDER BY id LIMIT 1",
                  {asSigned(seed), asSigned(stateHash), frames});
}

// Stores a run and brings boards, counts and replay up to date in one transaction, so a failure
// part-way leaves none of it. The flag in the result tells whether the replay was already known.
Recorded Store::recordRun(const NewRun& in) {
  // Asking for a write transaction makes submissions on SQLite run one after another from the
  // start; on PostgreSQL the row lock below does this for a single player.
  return db::transaction(pool_, true, [&](Connection& c) {
    // One player's submissions take turns (across servers too); other players' do not wait.
    if (c.dialect() == db::Dialect::Postgres)
      c.query("SELECT id FROM players WHERE id = $1 FOR UPDATE", {in.player});
    // Looked up after the lock, so the same player's second copy, sent at the same moment, sees
    // the first. A known replay returns the stored run and changes nothing, even if another player
    // sent it.
    if (auto kept = runWhere(c, "replay_sha = $1", {Bytes{in.sha}})) return Recorded{*kept, true};

    // improved starts at 0 because the boards have not been compared yet; the UPDATE at the end
    // raises it.
    auto r = c.query(
        "INSERT INTO runs (player_id, board, day, submitted_at, height, coins, frames, seed, state_hash, "
        "format_version, replay_sha, improved) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, 0) RETURNING id",
        {in.player, std::string(in.daily ? "daily" : "all"), in.day, in.submittedAt, in.height, in.coins, in.frames,
         asSigned(in.seed), asSigned(in.stateHash), in.formatVersion, Bytes{in.sha}});
    RunRow run;
    run.id = r.at(0, 0).asInt();
    run.player = in.player;
    run.daily = in.daily;
    run.day = in.day;
    run.submittedAt = in.submittedAt;
    run.height = in.height;
    run.coins = in.coins;
    run.frames = in.frames;
    run.seed = in.seed;
    run.stateHash = in.stateHash;

    // (board, period, node) -> change, applied in one order by every server so two
    // submissions touching the same counts never wait on each other in a circle.
    std::map<std::tuple<std::string, std::int64_t, std::int64_t>, std::int64_t> changes;
    for (const BoardRef& b : boardsOf(in.daily, in.day)) {
      auto old = c.query("SELECT height FROM entries WHERE board = $1 AND period = $2 AND player_id = $3",
                         {boardKey(b.board), b.period, in.player});
      std::map<std::int64_t, std::int64_t> delta;
      if (old.empty()) {
        c.query("INSERT INTO entries (board, period, player_id, height, achieved_at, run_id) VALUES ($1, $2, $3, $4, $5, $6)",
                {boardKey(b.board), b.period, in.player, in.height, in.submittedAt, run.id});
      } else {
        std::int64_t was = old.at(0, 0).asInt();
        // An equal height does not replace the entry, so the earlier achieved_at keeps its place
        // among ties. Skipping leaves this board's counts alone, but the run may still improve
        // another board, such as the day's.
        if (in.height <= was) continue;
        c.query("UPDATE entries SET height = $1, achieved_at = $2, run_id = $3 WHERE board = $4 AND period = $5 AND player_id = $6",
                {in.height, in.submittedAt, run.id, boardKey(b.board), b.period, in.player});
        // The player's old height leaves the counts before the new one enters, so the player is
        // counted once. A first entry has nothing to take out.
        board::addAt(was, -1, delta);
      }
      board::addAt(in.height, +1, delta);
      // A node touched by both calls gets -1 and +1, which makes 0, and needs no write.
      for (auto [node, d] : delta)
        if (d != 0) changes[{boardKey(b.board), b.period, node}] += d;
      run.improved = true;
    }
    // The map walks its keys sorted by board, period and node, which gives the common order in
    // which the rows are locked.
    for (const auto& [key, d] : changes) {
      const auto& [boardName, period, node] = key;
      // The database adds the change to the row's current count, so a concurrent submission by
      // another player is not overwritten; a missing row starts at the change itself.
      c.query("INSERT INTO rank_nodes (board, period, node, n) VALUES ($1, $2, $3, $4) "
              "ON CONFLICT (board, period, node) DO UPDATE SET n = rank_nodes.n + excluded.n",
              {boardName, period, node, d});
    }
    // Replay bytes are kept only for runs that improved at least one board. Other runs keep their
    // row, so runBySha still recognises them, but replay finds nothing for them.
    if (run.improved) {
      c.query("INSERT INTO replays (run_id, bytes) VALUES ($1, $2)", {run.id, Bytes{in.bytes}});
      c.query("UPDATE runs SET improved = 1 WHERE id = $1", {run.id});
    }
    return Recorded{run, false};
  });
}

// Returns the first n rows in board order: greater height first, then the earlier time, then the
// lower id.
std::vector<EntryRow> Store::top(const BoardRef& b, int n) {
  auto lease = pool_.acquire();
  auto r = lease->query(std::string(kEntrySelect) +
                            "WHERE e.board = $1 AND e.period = $2 ORDER BY e.height DESC, e.achieved_at, e.player_id LIMIT $3",
                        {boardKey(b.board), b.period, std::int64_t{n}});
  std::vector<EntryRow> rows;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    EntryRow e = entryFrom(r.rows[i]);
    // Equal heights share a rank and the next height skips ahead: 90, 80, 80, 70 get 1, 2, 2, 4.
    // The list starts at first place, so positions are enough and rank_nodes is not read.
    e.rank = (i > 0 && rows.back().height == e.height) ? rows.back().rank : static_cast<std::int64_t>(i) + 1;
    rows.push_back(std::move(e));
  }
  return rows;
}

std::optional<EntryRow> Store::entry(const BoardRef& b, std::int64_t player) {
  auto lease = pool_.acquire();
  auto r = lease->query(std::string(kEntrySelect) + "WHERE e.board = $1 AND e.period = $2 AND e.player_id = $3",
                        {boardKey(b.board), b.period, player});
  if (r.empty()) return std::nullopt;
  EntryRow e = entryFrom(r.rows[0]);
  // One more than the number of players above, so players with equal heights get the same rank.
  e.rank = 1 + countAbove(*lease, b, e.height);
  return e;
}

// Returns the player's row with up to n neighbours on each side, in board order. A player without
// an entry gets an empty list.
std::vector<EntryRow> Store::around(const BoardRef& b, std::int64_t player, int n) {
  auto lease = pool_.acquire();
  Connection& c = *lease;
  const std::string key = boardKey(b.board);
  auto me = c.query(std::string(kEntrySelect) + "WHERE e.board = $1 AND e.period = $2 AND e.player_id = $3",
                    {key, b.period, player});
  if (me.empty()) return {};
  EntryRow mine = entryFrom(me.rows[0]);
  const std::int64_t h = mine.height, at = mine.achievedAt;
  // Param holds whole numbers as 64-bit values, so the int is widened once for the LIMITs below.
  const std::int64_t limit = n;

  // Rows before the player in board order (height down, then earlier first, then id), nearest
  // first: the ties ahead of the player, then the higher heights. Each is an index range.
  std::vector<EntryRow> before, after;
  // With n at 0 or less only the player's own row is returned. A negative LIMIT must not reach the
  // database: SQLite takes it as no limit and PostgreSQL refuses it.
  if (n > 0) {
    auto tiesBefore = c.query(std::string(kEntrySelect) +
                                  "WHERE e.board = $1 AND e.period = $2 AND e.height = $3 AND "
                                  "(e.achieved_at < $4 OR (e.achieved_at = $4 AND e.player_id < $5)) "
                                  "ORDER BY e.achieved_at DESC, e.player_id DESC LIMIT $6",
                              {key, b.period, h, at, player, limit});
    for (auto& row : tiesBefore.rows) before.push_back(entryFrom(row));
    // The higher heights fill only what the ties left open: with n = 5 and 2 ties ahead, the next
    // query asks for 3.
    if (static_cast<std::int64_t>(before.size()) < limit) {
      // Every sort key is the reverse of board order, so LIMIT keeps the rows nearest to the
      // player rather than the top of the board.
      auto higher = c.query(std::string(kEntrySelect) +
                                "WHERE e.board = $1 AND e.period = $2 AND e.height > $3 "
                                "ORDER BY e.height, e.achieved_at DESC, e.player_id DESC LIMIT $4",
                            {key, b.period, h, limit - static_cast<std::int64_t>(before.size())});
      for (auto& row : higher.rows) before.push_back(entryFrom(row));
    }
    // The mirror of the first half, in normal board order: later ties first, then the lower
    // heights. The strict comparison on player_id keeps the player's own row out of both halves.
    auto tiesAfter = c.query(std::string(kEntrySelect) +
                                 "WHERE e.board = $1 AND e.period = $2 AND e.height = $3 AND "
                                 "(e.achieved_at > $4 OR (e.achieved_at = $4 AND e.player_id > $5)) "
                                 "ORDER BY e.achieved_at, e.player_id LIMIT $6",
                             {key, b.period, h, at, player, limit});
    for (auto& row : tiesAfter.rows) after.push_back(entryFrom(row));
    if (static_cast<std::int64_t>(after.size()) < limit) {
      auto lower = c.query(std::string(kEntrySelect) +
                               "WHERE e.board = $1 AND e.period = $2 AND e.height < $3 "
                               "ORDER BY e.height DESC, e.achieved_at, e.player_id LIMIT $4",
                           {key, b.period, h, limit - static_cast<std::int64_t>(after.size())});
      for (auto& row : lower.rows) after.push_back(entryFrom(row));
    }
  }
  // before was gathered nearest first, so it is read backwards to put the highest row on top.
  std::vector<EntryRow> rows(before.rbegin(), before.rend());
  rows.push_back(mine);
  rows.insert(rows.end(), after.begin(), after.end());
  // This window may start anywhere on the board, so positions do not give the ranks as they do in
  // top; they come from the counts.
  rankRows(c, b, rows);
  return rows;
}

std::int64_t Store::total(const BoardRef& b) {
  auto lease = pool_.acquire();
  auto r = lease->query("SELECT n FROM rank_nodes WHERE board = $1 AND period = $2 AND node = $3",
                        {boardKey(b.board), b.period, board::kTotalNode});
  // No row for the total node means nothing has been counted on this board yet.
  return r.empty() ? 0 : r.at(0, 0).asInt();
}

// Works for any height, whether or not an entry has it: the rank such a height would take now.
std::int64_t Store::rankOfHeight(const BoardRef& b, std::int64_t height) {
  auto lease = pool_.acquire();
  return 1 + countAbove(*lease, b, height);
}

std::optional<std::string> Store::replay(std::int64_t runId) {
  auto lease = pool_.acquire();
  auto r = lease->query("SELECT bytes FROM replays WHERE run_id = $1", {runId});
  // No row is an ordinary answer, since only runs that improved a board have their bytes stored.
  if (r.empty()) return std::nullopt;
  return r.at(0, 0).data;
}

// Returns the day's seed, drawing and storing one the first time a day is asked for. Once stored
// it is not changed here, so later calls for that day agree.
std::uint64_t Store::dailySeed(std::int64_t day) {
  {
    // The inner block returns this lease before the transaction below borrows its own; holding
    // both would wait forever in a pool of one connection.
    auto lease = pool_.acquire();
    auto r = lease->query("SELECT seed FROM daily_seeds WHERE day = $1", {day});
    if (!r.empty()) return asUnsigned(r.at(0, 0).asInt());
  }
  // A whole number the game and every client read exactly (JavaScript's numbers included).
  std::int64_t seed = 1 + static_cast<std::int64_t>(randombytes_uniform(0x7ffffffe));
  // The number was drawn outside the lambda, from 1 to 2147483646, so a retried transaction offers
  // the same one again.
  return db::transaction(pool_, true, [&](Connection& c) {
    // When two callers race for a new day, the first INSERT wins and the other does nothing.
    // created_at is worked out from the day, not from the clock: day 2 gives 172800.
    c.query("INSERT INTO daily_seeds (day, seed, created_at) VALUES ($1, $2, $3) ON CONFLICT (day) DO NOTHING",
            {day, seed, day * 86400});
    // Read back rather than returning the drawn number, because the stored seed may be the other
    // caller's.
    auto r = c.query("SELECT seed FROM daily_seeds WHERE day = $1", {day});
    return asUnsigned(r.at(0, 0).asInt());
  });
}

bool Store::healthy() {
  try {
    // Waits like any other borrower when all connections are lent out, and opens one if none is
    // idle; a failure to open also counts as unhealthy.
    auto lease = pool_.acquire();
    bool ok = lease->healthy();
    // Dropping the failed connection frees its slot, so a later borrower can open a fresh one.
    if (!ok) lease.discard();
    return ok;
  } catch (const db::Error&) {
    return false;
  }
}

// Recomputes one board's counts from its entries. Deleting and refilling in one transaction means
// other connections do not see the board half counted.
void Store::rebuildRanks(const BoardRef& b) {
  db::transaction(pool_, true, [&](Connection& c) {
    const std::string key = boardKey(b.board);
    c.query("DELETE FROM rank_nodes WHERE board = $1 AND period = $2", {key, b.period});
    auto r = c.query("SELECT height, COUNT(*) FROM entries WHERE board = $1 AND period = $2 GROUP BY height",
                     {key, b.period});
    std::map<std::int64_t, std::int64_t> nodes;
    // One call covers everybody at a height: three players at 70 add 3 at once instead of 1 three
    // times.
    for (auto& row : r.rows) board::addAt(row[0].asInt(), row[1].asInt(), nodes);
    // Plain inserts are enough here, since the old rows are gone and the map holds each node once.
    for (auto [node, n] : nodes)
      if (n != 0)
        c.query("INSERT INTO rank_nodes (board, period, node, n) VALUES ($1, $2, $3, $4)", {key, b.period, node, n});
  });
}

}  // namespace altura::server
