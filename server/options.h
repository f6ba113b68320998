// The server's settings: flags, each with an environment setting of the same meaning
// (a flag wins over its setting).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace altura::server {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8787;                 // 0: any free port (printed, and written to portFile)
  std::string dataDir;             // default: $XDG_DATA_HOME/altura-server or ~/.local/share/altura-server
  std::string database;            // default: sqlite:<dataDir>/altura.db
  int workers = 0;                 // replay verification threads; 0: one per core
  int threads = 32;                // HTTP connection threads
  int queue = 0;                   // verifications waiting at most; 0: 4 per worker
  bool trustProxy = false;         // take the client's address from X-Real-IP / X-Forwarded-For of a loopback peer
  bool log = false;                // one line per request on stderr
  double ratePerAddress = 20;      // requests a second per address (burst 3x); 0 turns it off
  int playersPerHour = 30;         // new players per address and hour
  int runsPerHour = 60;            // submissions per player and hour
  int verifyTimeoutSeconds = 20;   // longest wait for a free verification worker
  std::string portFile;            // the port is written there once listening
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // non-empty: a bad flag, setting or value
};

// `env` reads an environment setting (std::getenv in the program, a table in tests).
ParsedOptions parseOptions(const std::vector<std::string>& args,
                           const std::function<std::optional<std::string>(const std::string&)>& env);

std::string helpText();

}  // namespace altura::server
