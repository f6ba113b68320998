// altura-server-seed: fills a database with players and board entries for the load test
// and the benchmark, then rebuilds the rank counts.
//   altura-server-seed DATABASE_URL ENTRIES [UNIX_TIME]
#include "server/board/rank_tree.h"
#include "server/store/schema.h"
#include "server/store/store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

using namespace altura::server;

namespace {

// One INSERT of `rows` rows of `cols` values each: "($1, $2), ($3, $4), ...".
std::string multiInsert(const std::string& head, int rows, int cols) {
  std::string sql = head + " VALUES ";
  // The number runs on from row to row, so the caller passes one flat list holding rows times cols
  // values in row order; 1000 runs of 13 columns end at $13000.
  int p = 1;
  for (int r = 0; r < rows; ++r) {
    sql += r ? ", (" : "(";
    for (int c = 0; c < cols; ++c) sql += (c ? ", $" : "$") + std::to_string(p++);
    sql += ")";
  }
  return sql;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: altura-server-seed DATABASE_URL ENTRIES [UNIX_TIME]\n");
    return 2;
  }
  std::string error;
  auto target = db::parseTarget(argv[1], &error);
  long long entries = std::atoll(argv[2]);
  std::int64_t now = argc > 3 ? std::atoll(argv[3]) : static_cast<std::int64_t>(std::time(nullptr));
  // atoll gives 0 for text that is not a number, so a mistyped ENTRIES is refused here along with
  // zero and negative counts.
  if (!target || entries <= 0) {
    std::fprintf(stderr, "altura-server-seed: %s\n", target ? "ENTRIES is a positive number" : error.c_str());
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  db::Pool pool(*target, 1);
  {
    auto c = pool.acquire();
    // A benchmark's database: no need to survive a power cut while it is being filled.
    if (target->dialect == db::Dialect::Sqlite) c->script("PRAGMA synchronous=OFF");
    // The tables must exist before the count below can run on a new database.
    db::migrate(*c);
    auto r = c->query("SELECT COUNT(*) FROM players", {});
    // Ids are handed out from 1 upwards, so rows already present could clash with them.
    if (r.at(0, 0).asInt() != 0) {
      std::fprintf(stderr, "altura-server-seed: the database already has players\n");
      return 1;
    }
  }
  const std::int64_t day = board::dayOf(now);
  const std::vector<BoardRef> boards = boardsOf(false, day);
  // The fixed seed makes heights and times of day repeat from one filling to the next, given the
  // same UNIX_TIME and ENTRIES.
  std::mt19937_64 rng(2026);
  // Heights like a real board: most players low, a long tail of good climbers.
  std::exponential_distribution<double> height(1.0 / 900);
  const int batch = 1000;
  for (long long first = 1; first <= entries; first += batch) {
    // The last batch may be short: with 2500 entries, first is 2001 in the third round and n is
    // 500. A larger batch means more parameters in each INSERT, and PostgreSQL takes at most 65535
    // in one statement.
    int n = static_cast<int>(std::min<long long>(batch, entries - first + 1));
    db::transaction(pool, true, [&](db::Connection& c) {
      std::vector<db::Param> players, runs, rows;
      std::vector<std::int64_t> heights(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        std::int64_t id = first + i;
        std::string key(32, '\0');
        // The id in little-endian order fills the first 8 of 32 bytes, so each player gets a
        // different token_hash and replay_sha: id 258 starts with bytes 2 and 1.
        for (int b = 0; b < 8; ++b) key[static_cast<std::size_t>(b)] = static_cast<char>((id >> (8 * b)) & 0xff);
        players.insert(players.end(), {id, db::Bytes{key}, "Player " + std::to_string(id), now - 86400});
        std::int64_t h = std::min<std::int64_t>(board::kMaxHeight, static_cast<std::int64_t>(height(rng)));
        heights[static_cast<std::size_t>(i)] = h;
        std::int64_t at = now - static_cast<std::int64_t>(rng() % 3600);
        // Each player has one run, which shares the player's id. Coins and frames follow from the
        // height: 900 gives 112 coins (whole division) and 8100 frames.
        runs.insert(runs.end(), {id, id, std::string("all"), day, at, h, h / 8, h * 9, id, id, std::int64_t{1}, db::Bytes{key},
                                 std::int64_t{1}});
        for (const BoardRef& b : boards)
          rows.insert(rows.end(), {std::string(board::boardName(b.board)), b.period, id, h, at, id});
      }
      // Players go in first, then runs, then entries, because the later rows carry the ids of the
      // earlier ones. One transaction holds all three.
      c.query(multiInsert("INSERT INTO players (id, token_hash, name, created_at)", n, 4), players);
      c.query(multiInsert("INSERT INTO runs (id, player_id, board, day, submitted_at, height, coins, frames, seed, "
                          "state_hash, format_version, replay_sha, improved)",
                          n, 13),
              runs);
      c.query(multiInsert("INSERT INTO entries (board, period, player_id, height, achieved_at, run_id)",
                          n * static_cast<int>(boards.size()), 6),
              rows);
    });
  }
  Store store(pool);
  // The entries were written straight to the table, not through the Store, so their ranks are
  // counted here, once all the rows are in.
  for (const BoardRef& b : boards) store.rebuildRanks(b);
  if (target->dialect == db::Dialect::Postgres) {
    // Ids were given, not drawn: move the sequences past them, and refresh the planner's view.
    auto c = pool.acquire();
    // Inserting explicit ids leaves a sequence where it was, and the next new player would be
    // given id 1 again. After setval with a maximum of 5000, the next id drawn is 5001.
    c->script("SELECT setval(pg_get_serial_sequence('players', 'id'), (SELECT MAX(id) FROM players));"
              "SELECT setval(pg_get_serial_sequence('runs', 'id'), (SELECT MAX(id) FROM runs)); ANALYZE");
  } else {
    pool.acquire()->script("ANALYZE");
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("seeded %lld players, each on %zu boards, in %.1f s\n", entries, boards.size(), secs);
  return 0;
}
