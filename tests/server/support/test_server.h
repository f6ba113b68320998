// Servers for the tests: in-process on an ephemeral loopback port (with any verifier and a
// clock of the test's own), and the real binary as a child process.
#pragma once

#include "server/http/service.h"
#include "support/fake_verifier.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace servertest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

enum class Backend { Sqlite, Postgres };
const char* backendName(Backend b);
inline void PrintTo(Backend b, std::ostream* os) { *os << backendName(b); }

// A database URL for a fresh database of that kind (in `dir` for SQLite).
std::string freshDatabase(Backend b, const std::string& dir);

// Options for tests: loopback, port 0, two workers, limits off unless a test turns them on.
altura::server::Options testOptions(const std::string& database);

class InProcessServer {
 public:
  InProcessServer(altura::server::Options options, const altura::server::Verifier& verifier,
                  std::function<std::int64_t()> clock = nullptr);
  ~InProcessServer();
  int port() const { return port_; }
  altura::server::Service& service() { return *service_; }
  void stop();

 private:
  std::unique_ptr<altura::server::Service> service_;
  std::thread thread_;
  int port_ = 0;
};

// A small client: every call returns the status and the body read as JSON when it is JSON.
struct Reply {
  int status = 0;  // 0: no answer at all
  std::string body;
  nlohmann::json json;
  httplib::Headers headers;
};

class Api {
 public:
  explicit Api(int port);
  Reply get(const std::string& path, const std::string& token = "");
  Reply post(const std::string& path, const std::string& body, const std::string& token = "",
             const std::string& type = "application/octet-stream");
  Reply put(const std::string& path, const std::string& body, const std::string& token = "");
  // A new player: id and token.
  std::pair<std::int64_t, std::string> newPlayer();

 private:
  Reply wrap(httplib::Result r);
  httplib::Headers auth(const std::string& token);
  httplib::Client client_;
};

// The real binary as a child process; its stdout and stderr go to files in `dir`.
class ChildServer {
 public:
  ChildServer(const std::string& dir, std::vector<std::string> args, std::vector<std::string> env = {});
  ~ChildServer();
  // Waits for the port file; false when the process ended first or the time ran out.
  bool waitReady(double seconds = 10);
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  void signal(int sig);
  // Exit status after it ends (128 + signal when killed); -1 when it did not end in time.
  int wait(double seconds = 10);
  std::string output() const;  // stdout and stderr so far

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = -1;
};

}  // namespace servertest
