// The HTTP service: routes, limits, metrics, and the order of a clean stop.
#pragma once

#include "server/http/limits.h"
#include "server/http/metrics.h"
#include "server/options.h"
#include "server/store/store.h"
#include "server/verify/verifier.h"

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace altura::server {

// The database could not be opened or brought to this build's schema.
class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Service {
 public:
  Service(Options options, const Verifier& verifier);
  ~Service();

  // Opens the database and migrates it (throws StartError), then binds the port
  // (throws StartError). Returns the port bound.
  int start();
  // Serves until stop(); then finishes every request in flight, verifications included.
  void run();
  // From any thread (a signal watcher): stop taking connections and let run() return.
  void stop();

  int port() const { return port_; }
  bool stopRequested() const { return stopping_; }
  int verificationWorkers() const { return options_.workers; }
  Store& store() { return *store_; }
  Metrics& metrics() { return metrics_; }

  // The moment in Unix seconds the boards and the daily climb go by (tests set their own).
  std::function<std::int64_t()> clock;

 private:
  struct Ctx;
  void routes();
  void handlePlayersCreate(const httplib::Request&, httplib::Response&);
  void handlePlayerMe(const httplib::Request&, httplib::Response&);
  void handlePlayerPublic(const httplib::Request&, httplib::Response&);
  void handleName(const httplib::Request&, httplib::Response&);
  void handleRun(const httplib::Request&, httplib::Response&);
  void handleBoard(const httplib::Request&, httplib::Response&);
  void handleReplay(const httplib::Request&, httplib::Response&);
  void handleDaily(const httplib::Request&, httplib::Response&);

  std::optional<PlayerRow> authenticate(const httplib::Request&, httplib::Response&);
  std::string clientAddress(const httplib::Request&) const;
  std::int64_t now() const;

  Options options_;
  const Verifier& verifier_;
  std::unique_ptr<db::Pool> pool_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<VerifyPool> verifyPool_;
  std::unique_ptr<httplib::Server> http_;
  Metrics metrics_;
  RateLimiter perAddress_;
  RateLimiter newPlayers_;
  RateLimiter perPlayer_;
  int port_ = 0;
  std::atomic<bool> stopping_{false}, serving_{false}, finished_{false};
};

}  // namespace altura::server
