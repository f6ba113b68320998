// altura-server: the leaderboard service. See --help and the README.
#include "server/http/service.h"
#include "server/options.h"
#include "server/verify/verifier.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pthread.h>
#include <unistd.h>
#include <thread>

using namespace altura::server;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = parseOptions(args, [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  });
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "altura-server: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }

  // SIGTERM and SIGINT are taken by one thread of their own, so the stop runs as ordinary
  // code; SIGPIPE from a client gone mid-answer is not a reason to die.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  auto verifier = gameVerifier();
  Service service(parsed.options, *verifier);
  int port = 0;
  try {
    port = service.start();
  } catch (const StartError& e) {
    std::fprintf(stderr, "altura-server: %s\n", e.what());
    return 1;
  }
  if (!parsed.options.portFile.empty()) {
    std::string tmp = parsed.options.portFile + ".tmp";
    std::ofstream(tmp) << port << "\n";
    std::rename(tmp.c_str(), parsed.options.portFile.c_str());
  }
  // The connection string may hold a password: only the kind of database is printed.
  auto target = altura::server::db::parseTarget(parsed.options.database, nullptr);
  bool sqlite = target && target->dialect == altura::server::db::Dialect::Sqlite;
  std::printf("altura-server: listening on http://%s:%d (%s%s, %d verification workers%s)\n",
              parsed.options.host.c_str(), port, sqlite ? "SQLite " : "PostgreSQL",
              sqlite ? target->location.c_str() : "", service.verificationWorkers(),
              verifier->available() ? "" : "; verification unavailable, runs are refused");
  std::fflush(stdout);

  std::thread watcher([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "altura-server: %s, finishing the requests in flight\n", sig == SIGTERM ? "SIGTERM" : "SIGINT");
    service.stop();
  });
  service.run();
  // Should serving end without a signal, the watcher is woken the same way.
  if (!service.stopRequested()) kill(getpid(), SIGTERM);
  watcher.join();
  std::fprintf(stderr, "altura-server: stopped\n");
  return 0;
}
