#pragma once
#include <sys/types.h>

#include <string>

namespace testsupport {

// The project's own game server (altura-server) as a child process on a free loopback
// port, with SQLite in `dataDir` and the abuse limits off (tests make many players from
// one address). Stopped (SIGTERM) when it goes.
class GameServer {
 public:
  explicit GameServer(std::string dataDir);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Starts it (again, on the same database; on the same port when it had one) and waits,
  // a bounded few seconds, until it listens. False when it did not come up.
  bool start();
  void stop();    // SIGTERM, and wait
  void kill9();   // SIGKILL, and wait
  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
