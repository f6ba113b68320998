// The real binary as a child process: flags, start-up refusals, signals.
#include "support/pg_cluster.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <csignal>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

using namespace servertest;

TEST(ServerProcess, HelpAndBadFlags) {
  TempDir dir;
  {
    // Help must end the process by itself with status 0; no signal is sent here.
    ChildServer s(dir.path(), {"--help"});
    EXPECT_EQ(s.wait(), 0);
    for (const char* flag : {"--port", "--data-dir", "--database", "--workers", "ALTURA_SERVER_PORT", "SIGTERM"})
      EXPECT_NE(s.output().find(flag), std::string::npos) << flag;
  }
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    const char* says;
  } cases[] = {
      {{"--port", "99999"}, {}, "--port"},
      {{"--frobnicate"}, {}, "--frobnicate"},
      {{"--workers"}, {}, "--workers"},
      {{}, {"ALTURA_SERVER_WORKERS=many"}, "ALTURA_SERVER_WORKERS"},
  };
  for (auto& c : cases) {
    TempDir d;
    ChildServer s(d.path(), c.args, c.env);
    // Status 2 marks a bad command line or setting, while a database that cannot be used ends with
    // 1 in the next test.
    EXPECT_EQ(s.wait(), 2);
    EXPECT_NE(s.output().find(c.says), std::string::npos) << s.output();
  }
}

TEST(ServerProcess, RefusesADatabaseItCannotMigrate) {
  struct Case {
    const char* what;
    // Each case prepares its own fresh directory and returns the database string that points into
    // it, so no case sees another's files.
    std::function<std::string(const std::string&)> make;  // the --database for a directory
  } cases[] = {
      {"not a database", [](const std::string& d) {
         // The file exists and has a believable size, but its content is not a SQLite database.
         std::ofstream(d + "/x.db") << std::string(4096, 'z');
         return "sqlite:" + d + "/x.db";
       }},
      {"a newer schema", [](const std::string& d) {
         auto c = altura::server::db::connectSqlite(d + "/n.db");
         // Version 999 stands for a schema newer than this binary knows. The server must refuse it
         // and not run on tables it does not understand.
         c->script("CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL);"
                   "INSERT INTO schema_migrations VALUES (999, 0)");
         return "sqlite:" + d + "/n.db";
       }},
      {"a directory where the file should be", [](const std::string& d) {
         std::filesystem::create_directories(d + "/dir.db");
         return "sqlite:" + d + "/dir.db";
       }},
      {"no such PostgreSQL", [](const std::string& d) { return "host=" + d + "/nowhere port=1 dbname=x connect_timeout=2"; }},
      {"an unknown kind", [](const std::string&) { return std::string("mysql://localhost/x"); }},
  };
  for (auto& c : cases) {
    TempDir d;
    ChildServer s(d.path(), {"--port", "0", "--database", c.make(d.path())});
    EXPECT_EQ(s.wait(), 1) << c.what << ": " << s.output();
    // The program's own prefix shows that it reported the problem itself before leaving.
    EXPECT_NE(s.output().find("altura-server: "), std::string::npos) << c.what;
  }
}

TEST(ServerProcess, StartsOnAnEphemeralPortInItsDataDirAndStopsCleanlyOnSigterm) {
  TempDir d;
  // The data directory comes from the environment and no database is named, so the file must
  // appear under its default name in that directory.
  ChildServer s(d.path(), {"--port", "0", "--workers", "1"}, {"ALTURA_SERVER_DATA_DIR=" + d.path() + "/data"});
  // The port is chosen at start-up, so it can be read only after the server has reported that it
  // is ready.
  ASSERT_TRUE(s.waitReady()) << s.output();
  Api api(s.port());
  auto [id, token] = api.newPlayer();
  ASSERT_GT(id, 0);
  EXPECT_TRUE(std::filesystem::exists(d.path() + "/data/altura.db"));
  s.signal(SIGTERM);
  EXPECT_EQ(s.wait(), 0) << s.output();
  // The output is searched after the process has ended, so whatever it printed while stopping is
  // covered too.
  EXPECT_EQ(s.output().find(token), std::string::npos) << "a token never reaches the log";
}

// Four clients create and name players until the server is killed, noting each success they were
// told of. A second server on the same database must then know all of them. Work that was cut off
// before its answer is not checked, since the server had promised nothing.
TEST(ServerProcess, KilledMidRequestsItKeepsEverythingItAcknowledged) {
  TempDir d;
  const std::string db = "sqlite:" + d.path() + "/altura.db";
  // Zero switches the limits off; otherwise the four clients would soon be refused and stop before
  // the kill.
  std::vector<std::string> args = {"--port", "0", "--database", db, "--workers", "2", "--rate", "0", "--players-per-hour", "0",
                                   "--runs-per-hour", "0"};
  std::mutex m;
  // Shared by the client threads and guarded by m until they have been joined.
  std::vector<std::pair<std::int64_t, std::string>> acknowledged;  // (player, name) the server said yes to
  {
    ChildServer s(d.path(), args);
    ASSERT_TRUE(s.waitReady()) << s.output();
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c) {
      // c is captured by value because the loop variable changes while the thread runs. It also
      // keeps names distinct: client 2 on its fifth round sends P2n4.
      clients.emplace_back([&, c] {
        Api api(s.port());
        for (int i = 0; !stop; ++i) {
          auto r = api.post("/v1/players", "{}", "", "application/json");
          if (r.status != 201) break;  // the server is gone
          std::string name = "P" + std::to_string(c) + "n" + std::to_string(i);
          auto token = r.json["token"].get<std::string>();
          auto id = r.json["id"].get<std::int64_t>();
          auto n = api.put("/v1/players/me/name", nlohmann::json{{"name", name}}.dump(), token);
          std::lock_guard lock(m);
          // The player was acknowledged even if the kill cut off the naming. An empty name records
          // that its outcome is unknown.
          acknowledged.emplace_back(id, n.status == 200 ? name : "");
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything.
    s.signal(SIGKILL);
    stop = true;
    for (auto& t : clients) t.join();
    // A death by signal is reported as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(s.wait(), 128 + SIGKILL);
  }
  // Guards against an empty success: with few or no players recorded, the loop below would prove
  // little.
  ASSERT_GT(acknowledged.size(), 10u);
  ChildServer again(d.path(), args);
  ASSERT_TRUE(again.waitReady()) << again.output();
  Api api(again.port());
  for (auto& [id, name] : acknowledged) {
    auto p = api.get("/v1/players/" + std::to_string(id));
    ASSERT_EQ(p.status, 200) << "player " << id << " was acknowledged and lost";
    // Without an acknowledged name, either outcome is allowed, so only the player's existence is
    // checked.
    if (!name.empty()) {
      EXPECT_EQ(p.json["name"], name);
    }
  }
}
