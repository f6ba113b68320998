/*
 * Builds one Options from the environment and the command line, both driven by the same table of
 * settings. The environment is applied first and the arguments second, to the same object, which
 * is how a flag comes to win. Defaults that depend on other settings are filled in last, once both
 * sources have been read. Parsing stops at the first bad value and leaves its message in error, so
 * a caller must look at error before using the options, which may then be half filled.
 */
#include "server/options.h"

#include <charconv>
#include <cstdlib>

namespace altura::server {

namespace {

// The whole text must be a number: from_chars takes no leading space or '+', and the check on p
// refuses "80x". Empty text and values too big for an int come back as an error code. On failure
// out keeps its old value.
bool toInt(const std::string& s, int lo, int hi, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool toDouble(const std::string& s, double lo, double hi, double& out) {
  // strtod reads nothing from empty text and leaves end at its start, which is also its end, so
  // without this line "" would pass as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The range test is written as a negation so that "nan" is refused too: both comparisons are
  // false for it.
  if (end != s.c_str() + s.size() || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

// Only these small-letter spellings count, so "True" is refused. Empty text means off, which lets
// a variable set to nothing, or "--log=", turn a switch off.
bool toBool(const std::string& s, bool& out) {
  if (s == "1" || s == "true" || s == "yes" || s == "on") return out = true, true;
  if (s == "0" || s == "false" || s == "no" || s == "off" || s.empty()) return out = false, true;
  return false;
}

// One row serves both the flag and its environment setting. apply checks and stores the value in
// one go and returns false to refuse it; wants then completes the message "NAME wants ...". With
// takesValue false, a bare flag stands for "1" and the next argument is left alone.
struct Setting {
  const char* flag;
  const char* env;
  bool takesValue;
  std::function<bool(Options&, const std::string&)> apply;
  const char* wants;
};

// The table is built on the first call and lives until the program ends, so parseOptions may keep
// a pointer to a row. In the text rows, the comma expression stores the value and then yields
// true; empty text is refused before that.
const std::vector<Setting>& settings() {
  static const std::vector<Setting> all = {
      {"--host", "ALTURA_SERVER_HOST", true, [](Options& o, const std::string& v) { return !v.empty() && (o.host = v, true); }, "an address to listen on"},
      {"--port", "ALTURA_SERVER_PORT", true, [](Options& o, const std::string& v) { return toInt(v, 0, 65535, o.port); }, "a port from 0 to 65535"},
      {"--data-dir", "ALTURA_SERVER_DATA_DIR", true, [](Options& o, const std::string& v) { return !v.empty() && (o.dataDir = v, true); }, "a directory"},
      {"--database", "ALTURA_SERVER_DATABASE", true, [](Options& o, const std::string& v) { return !v.empty() && (o.database = v, true); }, "sqlite:PATH or postgresql://..."},
      {"--workers", "ALTURA_SERVER_WORKERS", true, [](Options& o, const std::string& v) { return toInt(v, 0, 256, o.workers); }, "a whole number from 0 (one per core) to 256"},
      {"--threads", "ALTURA_SERVER_THREADS", true, [](Options& o, const std::string& v) { return toInt(v, 2, 1024, o.threads); }, "a whole number from 2 to 1024"},
      {"--queue", "ALTURA_SERVER_QUEUE", true, [](Options& o, const std::string& v) { return toInt(v, 0, 100000, o.queue); }, "a whole number from 0 to 100000"},
      {"--rate", "ALTURA_SERVER_RATE", true, [](Options& o, const std::string& v) { return toDouble(v, 0, 1e6, o.ratePerAddress); }, "requests a second from 0 (no limit)"},
      {"--players-per-hour", "ALTURA_SERVER_PLAYERS_PER_HOUR", true, [](Options& o, const std::string& v) { return toInt(v, 0, 1000000, o.playersPerHour); }, "a whole number (0: no limit)"},
      {"--runs-per-hour", "ALTURA_SERVER_RUNS_PER_HOUR", true, [](Options& o, const std::string& v) { return toInt(v, 0, 1000000, o.runsPerHour); }, "a whole number (0: no limit)"},
      {"--verify-timeout", "ALTURA_SERVER_VERIFY_TIMEOUT", true, [](Options& o, const std::string& v) { return toInt(v, 1, 600, o.verifyTimeoutSeconds); }, "seconds from 1 to 600"},
      {"--port-file", "ALTURA_SERVER_PORT_FILE", true, [](Options& o, const std::string& v) { return !v.empty() && (o.portFile = v, true); }, "a file name"},
      {"--trust-proxy", "ALTURA_SERVER_TRUST_PROXY", false, [](Options& o, const std::string& v) { return toBool(v, o.trustProxy); }, "1 or 0"},
      {"--log", "ALTURA_SERVER_LOG", false, [](Options& o, const std::string& v) { return toBool(v, o.log); }, "1 or 0"},
  };
  return all;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args,
                           const std::function<std::optional<std::string>(const std::string&)>& env) {
  ParsedOptions r;
  Options& o = r.options;
  for (const auto& s : settings()) {
    auto v = env(s.env);
    // A variable that is set but empty still reaches apply: an empty port is an error, not the
    // default. A bad setting ends the parse even when a flag would have replaced it.
    if (v && !s.apply(o, *v)) {
      r.error = std::string(s.env) + " wants " + s.wants + ", not '" + *v + "'";
      return r;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i], value;
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad flag later in the line is still reported as an
      // error.
      o.help = true;
      continue;
    }
    const Setting* s = nullptr;
    for (const auto& c : settings())
      if (arg == c.flag) s = &c;
    if (!s) {
      r.error = "unknown flag '" + arg + "' (see --help)";
      return r;
    }
    if (s->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = arg + " wants " + s->wants;
        return r;
      }
      // The next argument is taken whatever it looks like, even if it begins with "--".
      value = args[++i];
    } else if (!s->takesValue && !inlineValue) {
      // A bare switch goes through the same apply as a written value, so "--log=0" can undo a
      // setting from the environment.
      value = "1";
    }
    if (!s->apply(o, value)) {
      r.error = arg + " wants " + s->wants + ", not '" + value + "'";
      return r;
    }
  }
  // An empty variable counts as unset here. With neither variable, the directory is relative to
  // the one the program was started in.
  if (o.dataDir.empty()) {
    if (auto x = env("XDG_DATA_HOME"); x && !x->empty())
      o.dataDir = *x + "/altura-server";
    else if (auto h = env("HOME"); h && !h->empty())
      o.dataDir = *h + "/.local/share/altura-server";
    else
      o.dataDir = "altura-server-data";
  }
  // This must follow the choice of dataDir, since the path is built from it: XDG_DATA_HOME=/srv
  // gives sqlite:/srv/altura-server/altura.db.
  if (o.database.empty()) o.database = "sqlite:" + o.dataDir + "/altura.db";
  return r;
}

// Flags, defaults and exit statuses are written out by hand, so a change to the table, to Options
// or to main's return values needs the same change here.
std::string helpText() {
  return "Usage: altura-server [flags]\n"
         "The leaderboard server: every run submitted is played again before it is ranked.\n"
         "\n"
         "Flags (each also an environment setting; a flag wins):\n"
         "  --host ADDR             ALTURA_SERVER_HOST      listen address (127.0.0.1)\n"
         "  --port N                ALTURA_SERVER_PORT      port (8787; 0 picks a free one and prints it)\n"
         "  --data-dir DIR          ALTURA_SERVER_DATA_DIR  where the SQLite file lives\n"
         "                                                  (~/.local/share/altura-server)\n"
         "  --database URL          ALTURA_SERVER_DATABASE  sqlite:PATH (default DIR/altura.db), or\n"
         "                                                  postgresql://USER@HOST/DB?... or libpq's\n"
         "                                                  'host=... dbname=...' (password: PGPASSFILE)\n"
         "  --workers N             ALTURA_SERVER_WORKERS   replay verification threads (0: one per core)\n"
         "  --threads N             ALTURA_SERVER_THREADS   HTTP connection threads (32)\n"
         "  --queue N               ALTURA_SERVER_QUEUE     verifications waiting at most (0: 4 per worker)\n"
         "  --rate R                ALTURA_SERVER_RATE      requests a second per address, burst 3R (20; 0: off)\n"
         "  --players-per-hour N    ALTURA_SERVER_PLAYERS_PER_HOUR  new players per address (30; 0: off)\n"
         "  --runs-per-hour N       ALTURA_SERVER_RUNS_PER_HOUR     submissions per player (60; 0: off)\n"
         "  --verify-timeout S      ALTURA_SERVER_VERIFY_TIMEOUT    longest wait for a worker (20)\n"
         "  --port-file FILE        ALTURA_SERVER_PORT_FILE write the port there once listening\n"
         "  --trust-proxy           ALTURA_SERVER_TRUST_PROXY=1  client address from X-Real-IP or\n"
         "                                                  X-Forwarded-For when the peer is loopback\n"
         "  --log                   ALTURA_SERVER_LOG=1     one line per request on stderr\n"
         "  --help                  this text\n"
         "\n"
         "SIGTERM or SIGINT: stop taking connections, finish the runs being verified, exit 0.\n"
         "Exit status 2: a bad flag or setting; 1: the database cannot be opened or migrated.\n";
}

}  // namespace altura::server
