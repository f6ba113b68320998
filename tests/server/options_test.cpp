/*
 * Feeds the options parser argument lists and a made-up environment, so the results do not depend
 * on the machine running the tests. One test follows values through defaults, environment settings
 * and flags; the other checks that each error names the flag or setting at fault.
 */
#include "server/options.h"

#include <gtest/gtest.h>

#include <map>

using namespace altura::server;

namespace {
ParsedOptions parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
  // A name missing from the map is reported as unset, which is different from set to an empty
  // string.
  return parseOptions(args, [&](const std::string& k) -> std::optional<std::string> {
    auto it = env.find(k);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
}
}  // namespace

TEST(ServerOptions, FlagsSettingsAndDefaults) {
  auto d = parse({}, {{"HOME", "/home/a"}});
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.options.host, "127.0.0.1");
  EXPECT_EQ(d.options.port, 8787);
  EXPECT_EQ(d.options.dataDir, "/home/a/.local/share/altura-server");
  // With only HOME given, the data directory is derived from it, and the database from the data
  // directory.
  EXPECT_EQ(d.options.database, "sqlite:/home/a/.local/share/altura-server/altura.db");

  auto e = parse({}, {{"ALTURA_SERVER_PORT", "9000"}, {"ALTURA_SERVER_DATA_DIR", "/srv/x"}, {"ALTURA_SERVER_WORKERS", "3"},
                      {"ALTURA_SERVER_TRUST_PROXY", "1"}});
  ASSERT_EQ(e.error, "");
  EXPECT_EQ(e.options.port, 9000);
  // Setting just the data directory moves the default database along with it.
  EXPECT_EQ(e.options.database, "sqlite:/srv/x/altura.db");
  EXPECT_EQ(e.options.workers, 3);
  EXPECT_TRUE(e.options.trustProxy);

  // A flag wins over its setting; --flag=value works too.
  auto f = parse({"--port", "0", "--database=postgresql://u@h/db", "--workers", "1", "--log"},
                 {{"ALTURA_SERVER_PORT", "9000"}, {"ALTURA_SERVER_DATABASE", "sqlite:/x"}});
  ASSERT_EQ(f.error, "");
  // Port 0 is a real value and must win over the 9000 from the environment, not count as "no port
  // given".
  EXPECT_EQ(f.options.port, 0);
  EXPECT_EQ(f.options.database, "postgresql://u@h/db");
  EXPECT_EQ(f.options.workers, 1);
  EXPECT_TRUE(f.options.log);
  EXPECT_TRUE(parse({"--help"}).options.help);
}

TEST(ServerOptions, BadValuesAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* mentions;
  } cases[] = {
      {{"--port", "70000"}, {}, "--port"},
      {{"--port", "12x"}, {}, "--port"},
      {{"--port"}, {}, "--port"},
      {{"--workers", "-1"}, {}, "--workers"},
      {{"--bogus"}, {}, "--bogus"},
      {{"--rate", "fast"}, {}, "--rate"},
      {{"--database", ""}, {}, "--database"},
      {{}, {{"ALTURA_SERVER_PORT", "x"}}, "ALTURA_SERVER_PORT"},
      {{}, {{"ALTURA_SERVER_TRUST_PROXY", "maybe"}}, "ALTURA_SERVER_TRUST_PROXY"},
  };
  for (auto& c : cases) {
    auto r = parse(c.args, c.env);
    // If a bad value were accepted, the error would be empty, the search would find nothing and
    // this check would fail.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}
