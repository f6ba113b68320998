// The storage against both databases: the same schema, the same answers.
#include "server/store/schema.h"
#include "server/store/store.h"

#include "support/pg_cluster.h"
#include "support/test_server.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <random>

using namespace altura::server;
using namespace servertest;
using board::Board;

namespace {

// Each test starts on its own freshly migrated database, and the value parameter picks which kind.
class StoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ASSERT_GE(sodium_init(), 0);
    std::string err;
    target = *db::parseTarget(freshDatabase(GetParam(), dir.path()), &err);
    pool = std::make_unique<db::Pool>(target, 4);
    auto c = pool->acquire();
    db::migrate(*c);
    store = std::make_unique<Store>(*pool);
  }

  // The random 32-byte hash keeps players apart without the test having to supply one. An empty
  // name skips setName, so the player stays unnamed.
  std::int64_t player(const std::string& name = "") {
    std::string hash(32, '\0');
    randombytes_buf(hash.data(), hash.size());
    auto id = store->createPlayer(hash, 1000);
    if (!name.empty()) store->setName(id, name, 1000);
    return id;
  }

  // Builds a run from just a player and a height. Calls that leave out `at` share one second, so
  // their runs fall on the same day and week.
  Recorded submit(std::int64_t who, std::int64_t height, std::int64_t at = 1798156800, bool daily = false) {
    NewRun r;
    r.player = who;
    r.daily = daily;
    r.day = board::dayOf(at);
    r.submittedAt = at;
    r.height = height;
    r.coins = 1;
    r.frames = 100 + height;
    r.seed = static_cast<std::uint64_t>(who * 1000 + height);
    // Multiplying by an odd constant modulo 2^64 maps different serials to different hashes, so
    // two runs in a test differ even with the same player, height and seed. The first run, serial
    // 1, gets the constant itself, whose top bit is set.
    r.stateHash = static_cast<std::uint64_t>(++serial) * 0x9e3779b97f4a7c15ull;  // high bit set too
    r.formatVersion = 1;
    r.sha = std::string(32, '\0');
    randombytes_buf(r.sha.data(), r.sha.size());
    // The explicit length 2 is needed: without it the string would end at the NUL and the 0xff
    // byte would be lost.
    r.bytes = "replay of " + std::to_string(height) + std::string("\0\xff", 2);
    return store->recordRun(r);
  }

  // Members are destroyed in reverse order, so the store goes before the pool it was built on, and
  // the directory is removed last, after the pool is gone.
  TempDir dir;
  db::Target target;
  std::unique_ptr<db::Pool> pool;
  std::unique_ptr<Store> store;
  int serial = 0;
};

const BoardRef kAll{Board::All, 0};

}  // namespace

TEST_P(StoreTest, BestPerPlayerRanksWithTiesAndWindows) {
  // Heights with ties; each player's best counts once.
  std::vector<std::pair<std::string, std::int64_t>> runs = {
      {"ana", 500}, {"bia", 900}, {"caio", 500}, {"duda", 120}, {"edu", 900}, {"fabi", 50}, {"gil", 500}};
  std::map<std::string, std::int64_t> ids;
  std::int64_t t = 1798156800;
  // `t++` puts each run one second after the one before, which gives tied heights a definite
  // order.
  for (auto& [name, h] : runs) {
    ids[name] = player(name);
    EXPECT_TRUE(submit(ids[name], h, t++).run.improved);
  }
  EXPECT_FALSE(submit(ids["ana"], 499, t++).run.improved) << "lower than the best: kept, not ranked";
  EXPECT_EQ(store->total(kAll), 7);

  auto top = store->top(kAll, 10);
  ASSERT_EQ(top.size(), 7u);
  std::vector<std::pair<std::int64_t, std::string>> seen;
  for (auto& r : top) seen.emplace_back(r.rank, *r.name);
  // Equal heights share a rank and keep the order they were reached in.
  std::vector<std::pair<std::int64_t, std::string>> want = {{1, "bia"}, {1, "edu"}, {3, "ana"}, {3, "caio"},
                                                            {3, "gil"}, {6, "duda"}, {7, "fabi"}};
  // A rank is one plus the number of players strictly higher: two at 900 share 1, three at 500 get
  // 3, 120 has five above it and gets 6, and 50 gets 7.
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(top[0].replay.has_value());

  // The last argument is how many neighbours to take on each side. Caio is fourth in board order,
  // so one each way gives ana and gil, all tied at rank 3.
  auto win = store->around(kAll, ids["caio"], 1);
  ASSERT_EQ(win.size(), 3u);
  EXPECT_EQ(*win[0].name, "ana");
  EXPECT_EQ(*win[1].name, "caio");
  EXPECT_EQ(*win[2].name, "gil");
  for (auto& r : win) EXPECT_EQ(r.rank, 3);
  auto edge = store->around(kAll, ids["bia"], 2);
  ASSERT_EQ(edge.size(), 3u) << "nothing above the first";
  EXPECT_EQ(*edge[0].name, "bia");
  // Fabi is seventh and last, so the window is the three places above plus her own: caio, gil,
  // duda, fabi.
  auto last = store->around(kAll, ids["fabi"], 3);
  ASSERT_EQ(last.size(), 4u);
  EXPECT_EQ(last.back().rank, 7);
  EXPECT_EQ(last[0].rank, 3);

  // An improvement moves the player and everyone's ranks with it.
  EXPECT_TRUE(submit(ids["fabi"], 1000, t++).run.improved);
  EXPECT_EQ(store->entry(kAll, ids["fabi"])->rank, 1);
  EXPECT_EQ(store->entry(kAll, ids["bia"])->rank, 2);
  EXPECT_EQ(store->entry(kAll, ids["duda"])->rank, 7);
  EXPECT_EQ(store->total(kAll), 7);
  EXPECT_TRUE(store->around(kAll, player("nobody"), 3).empty());
}

// Checks the store against a simple model: a map of each player's best height, with ranks found by
// counting the higher ones.
TEST_P(StoreTest, RanksAgreeWithAPlainCountOnARandomBoard) {
  // The fixed seed makes the sequence the same on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 60; ++i) ids.push_back(player());
  std::map<std::int64_t, std::int64_t> best;
  std::int64_t t = 1798156800;
  for (int i = 0; i < 150; ++i) {
    auto who = ids[rng() % ids.size()];
    std::int64_t h = rng() % 40;  // many ties
    submit(who, h, t++);
    // The -1 stands for "no run yet" and lies below any height drawn here, so a first run of
    // height 0 still counts.
    best[who] = std::max(best.count(who) ? best[who] : -1, h);
  }
  for (auto [who, h] : best) {
    std::int64_t above = 0;
    for (auto [o, oh] : best) above += oh > h;
    auto e = store->entry(kAll, who);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->height, h);
    EXPECT_EQ(e->rank, 1 + above);
    // Ranks inside a window must also count the players outside it, so each row is compared with
    // the whole model and not with its neighbours.
    for (auto& r : store->around(kAll, who, 4)) {
      std::int64_t a = 0;
      for (auto [o, oh] : best) a += oh > r.height;
      EXPECT_EQ(r.rank, 1 + a);
    }
  }
  // The window is the board's order, cut around the player.
  auto all = store->top(kAll, 100);
  for (std::size_t i = 0; i < all.size(); i += 7) {
    auto win = store->around(kAll, all[i].player, 3);
    std::size_t from = i >= 3 ? i - 3 : 0;
    // Expected size after clipping at both ends. For i = 0 the window covers places 0 to 3, four
    // rows; for i = 7 on a long enough board it covers 4 to 10, seven rows.
    ASSERT_EQ(win.size(), std::min(all.size(), i + 4) - from);
    for (std::size_t k = 0; k < win.size(); ++k) EXPECT_EQ(win[k].player, all[from + k].player);
  }
}

TEST_P(StoreTest, RegularRunsFillThreeBoardsDailyRunsTheirOwn) {
  auto a = player("ana");
  // This is 20815 * 86400, the first second of a UTC day, so subtracting one second crosses both a
  // day and a week boundary.
  const std::int64_t mon = 1798416000;  // Monday 2026-12-28
  submit(a, 300, mon - 1);              // Sunday: last week
  submit(a, 200, mon + 10);             // Monday
  // A day later than the regular run, so the Day and Daily boards of that date can be told apart:
  // the first must be empty and the second must hold 150.
  submit(a, 150, mon + 10 + 86400, true);
  BoardRef lastWeek{Board::Week, board::weekOfDay(board::dayOf(mon - 1))};
  BoardRef thisWeek{Board::Week, board::weekOfDay(board::dayOf(mon))};
  EXPECT_EQ(store->entry(kAll, a)->height, 300);
  EXPECT_EQ(store->entry(lastWeek, a)->height, 300);
  // The best is kept per board: last week's 300 leads the all-time board but must not hide the
  // lower 200 here.
  EXPECT_EQ(store->entry(thisWeek, a)->height, 200);
  EXPECT_EQ(store->entry({Board::Day, board::dayOf(mon)}, a)->height, 200);
  EXPECT_FALSE(store->entry({Board::Day, board::dayOf(mon) + 1}, a)) << "a daily run is not on the day's board";
  EXPECT_EQ(store->entry({Board::Daily, board::dayOf(mon) + 1}, a)->height, 150);
  EXPECT_FALSE(store->entry({Board::Daily, board::dayOf(mon)}, a));
}

TEST_P(StoreTest, ReplaysAreKeptByteForByteForRunsThatRank) {
  auto a = player();
  auto r = submit(a, 100);
  auto bytes = store->replay(r.run.id);
  ASSERT_TRUE(bytes);
  // 13 characters of text plus the two raw bytes make 15. The length is spelled out so the
  // comparison goes past the NUL.
  EXPECT_EQ(*bytes, std::string("replay of 100\0\xff", 15));
  // Same player, day and week as the run of 100, so 50 improves none of the boards it could enter.
  auto lower = submit(a, 50);
  EXPECT_FALSE(store->replay(lower.run.id)) << "a run that ranks nowhere keeps no replay";
  EXPECT_FALSE(store->replay(99999));
}

TEST_P(StoreTest, TheSameFileIsKeptOnce) {
  auto a = player();
  NewRun r;
  r.player = a;
  r.day = 20000;
  r.submittedAt = 20000 * 86400;
  r.height = 10;
  // As a signed 64-bit number this is -1, and the state hash below is the smallest negative value,
  // so both ends of the conversion are covered.
  r.seed = ~0ull;  // the whole unsigned range survives the signed column
  r.stateHash = 1ull << 63;
  r.sha = std::string(32, 'x');
  r.bytes = "x";
  auto first = store->recordRun(r);
  // The same sha is submitted twice. The second call must report the duplicate and hand back the
  // first run's id instead of failing.
  auto again = store->recordRun(r);
  EXPECT_FALSE(first.duplicate);
  EXPECT_TRUE(again.duplicate);
  EXPECT_EQ(first.run.id, again.run.id);
  EXPECT_EQ(store->runBySha(r.sha)->seed, ~0ull);
  // Here both extreme values are search keys, so they must convert the same way for a lookup as
  // for a write.
  EXPECT_EQ(store->runByClimb(~0ull, 1ull << 63, 0)->id, first.run.id);
  EXPECT_EQ(store->total(kAll), 1);
}

TEST_P(StoreTest, TheDailySeedIsDrawnOnceADay) {
  auto s1 = store->dailySeed(20000);
  EXPECT_EQ(store->dailySeed(20000), s1);
  // A second Store shares only the pool, so its answer cannot come from state held inside the
  // first object.
  Store other(*pool);
  EXPECT_EQ(other.dailySeed(20000), s1) << "every server on the database agrees";
  EXPECT_GT(s1, 0u);
  EXPECT_LT(s1, 1ull << 31);
  std::set<std::uint64_t> seeds;
  for (int d = 0; d < 20; ++d) seeds.insert(store->dailySeed(20001 + d));
  // Asks for at least 16 different seeds in 20 days, which leaves room for chance repeats but
  // catches a constant.
  EXPECT_GT(seeds.size(), 15u);
}

TEST_P(StoreTest, MigratingAgainChangesNothingAndANewerSchemaIsRefused) {
  auto a = player("ana");
  submit(a, 10);
  {
    auto c = pool->acquire();
    EXPECT_EQ(db::migrate(*c), db::latestSchemaVersion());
    // Records a version one past the newest known, which is how a database used by a later server
    // would look.
    c->query("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, 0)",
             {std::int64_t{db::latestSchemaVersion() + 1}});
    try {
      db::migrate(*c);
      ADD_FAILURE() << "a schema newer than the server was taken";
    } catch (const db::Error& e) {
      EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
  }
  // The player is still readable after both the repeated and the refused migration.
  EXPECT_EQ(*store->player(a)->name, "ana");
}

TEST_P(StoreTest, AForeignSchemaIsRefusedNotMixedWith) {
  // A database that already has a table of that name, not made by the server.
  std::string url = freshDatabase(GetParam(), dir.path() + "/other");
  // For SQLite, freshDatabase only builds the URL, so the directory can be made afterwards, as
  // long as it exists before the connection opens the file.
  std::filesystem::create_directories(dir.path() + "/other");
  auto t = *db::parseTarget(url, nullptr);
  auto c = t.dialect == db::Dialect::Sqlite ? db::connectSqlite(t.location) : db::connectPostgres(t.location);
  c->script("CREATE TABLE players (something TEXT)");
  EXPECT_THROW(db::migrate(*c), db::Error);
  // The query succeeds only if the foreign table is still there after the refusal.
  auto r = c->query("SELECT COUNT(*) FROM players", {});
  EXPECT_EQ(r.at(0, 0).asInt(), 0);
}

// The generator names the instances after their backend, so a failure shows Sqlite or Postgres
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(backendName(info.param)); });

TEST(SqliteFile, NotADatabaseIsRefused) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is opened as a database.
  std::ofstream(dir.path() + "/junk.db") << "this is not a database, just words in a file, long enough to be read";
  EXPECT_THROW(db::connectSqlite(dir.path() + "/junk.db"), db::Error);
}

TEST(DatabaseUrls, Kinds) {
  // An equals sign alone does not make a libpq string: "./dir/a=b.db" is still a file path.
  // Refused rows fill the last two fields only as padding, since the loop moves on before
  // comparing them.
  struct Case {
    const char* url;
    bool ok;
    db::Dialect dialect;
    const char* location;
  } cases[] = {
      {"sqlite:/a/b.db", true, db::Dialect::Sqlite, "/a/b.db"},
      {"sqlite:///a/b.db", true, db::Dialect::Sqlite, "/a/b.db"},
      {"b.db", true, db::Dialect::Sqlite, "b.db"},
      {"postgresql://u@h:5/d", true, db::Dialect::Postgres, "postgresql://u@h:5/d"},
      {"postgres://h/d", true, db::Dialect::Postgres, "postgres://h/d"},
      {"host=x dbname=y", true, db::Dialect::Postgres, "host=x dbname=y"},
      {"host=/tmp/s port=5432 dbname=y", true, db::Dialect::Postgres, "host=/tmp/s port=5432 dbname=y"},
      {"./dir/a=b.db", true, db::Dialect::Sqlite, "./dir/a=b.db"},
      {"mysql://h/d", false, db::Dialect::Sqlite, ""},
      {"sqlite:", false, db::Dialect::Sqlite, ""},
      {"", false, db::Dialect::Sqlite, ""},
  };
  for (auto& c : cases) {
    std::string err;
    auto t = db::parseTarget(c.url, &err);
    // ASSERT rather than EXPECT, because the code below dereferences the result.
    ASSERT_EQ(t.has_value(), c.ok) << c.url;
    if (!t) {
      EXPECT_FALSE(err.empty());
      continue;
    }
    EXPECT_EQ(t->dialect, c.dialect) << c.url;
    EXPECT_EQ(t->location, c.location);
  }
}
