/*
 * Runs the service under test either on a thread of this process or as a child process, and talks
 * to it over HTTP. InProcessServer knows its port as soon as it is built, while ChildServer learns
 * it by polling a file the child writes, so waitReady must succeed before port is used. Api wraps
 * each HTTP result in a Reply, which shows a failed connection as status 0 instead of an error.
 */
#include "support/test_server.h"

#include "support/pg_cluster.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace servertest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = fs::temp_directory_path() /
              ("altura-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids get reused, so a directory left by an earlier process could have the same name.
  fs::remove_all(base);
  fs::create_directories(base);
  path_ = base.string();
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

const char* backendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

// For SQLite this only composes a URL with a fixed file name, so two calls with the same directory
// name the same database. For Postgres the database is created during the call.
std::string freshDatabase(Backend b, const std::string& dir) {
  if (b == Backend::Sqlite) return "sqlite:" + dir + "/altura.db";
  return freshPgDatabase();
}

altura::server::Options testOptions(const std::string& database) {
  altura::server::Options o;
  o.host = "127.0.0.1";
  o.port = 0;
  o.database = database;
  o.workers = 2;
  o.threads = 8;
  o.ratePerAddress = 0;
  o.playersPerHour = 0;
  o.runsPerHour = 0;
  return o;
}

InProcessServer::InProcessServer(altura::server::Options options, const altura::server::Verifier& verifier,
                                 std::function<std::int64_t()> clock) {
  service_ = std::make_unique<altura::server::Service>(std::move(options), verifier);
  // Set before start, so requests are served with the test's clock from the beginning.
  service_->clock = std::move(clock);
  port_ = service_->start();
  thread_ = std::thread([this] { service_->run(); });
}

InProcessServer::~InProcessServer() { stop(); }

void InProcessServer::stop() {
  // Makes a second call do nothing, so a test may stop the server itself and the destructor can
  // still run.
  if (!thread_.joinable()) return;
  service_->stop();
  thread_.join();
}

Api::Api(int port) : client_("127.0.0.1", port) {
  client_.set_connection_timeout(5);
  client_.set_read_timeout(30);
  client_.set_write_timeout(10);
}

Reply Api::wrap(httplib::Result r) {
  Reply out;
  if (!r) return out;
  out.status = r->status;
  out.body = r->body;
  out.headers = r->headers;
  // With exceptions turned off, a body that is not JSON yields a discarded value instead of a
  // throw.
  out.json = nlohmann::json::parse(r->body, nullptr, false);
  return out;
}

httplib::Headers Api::auth(const std::string& token) {
  httplib::Headers h;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  return h;
}

Reply Api::get(const std::string& path, const std::string& token) { return wrap(client_.Get(path.c_str(), auth(token))); }

Reply Api::post(const std::string& path, const std::string& body, const std::string& token, const std::string& type) {
  return wrap(client_.Post(path.c_str(), auth(token), body, type.c_str()));
}

Reply Api::put(const std::string& path, const std::string& body, const std::string& token) {
  return wrap(client_.Put(path.c_str(), auth(token), body, "application/json"));
}

std::pair<std::int64_t, std::string> Api::newPlayer() {
  auto r = post("/v1/players", "", "", "application/json");
  // Anything but 201 gives id 0 and an empty token.
  if (r.status != 201) return {0, ""};
  return {r.json["id"].get<std::int64_t>(), r.json["token"].get<std::string>()};
}

ChildServer::ChildServer(const std::string& dir, std::vector<std::string> args, std::vector<std::string> env)
    : dir_(dir) {
  std::error_code ec;
  // A port file from an earlier server in the same directory would make waitReady report that old
  // port.
  fs::remove(dir_ + "/port", ec);
  args.insert(args.begin(), ALTURA_SERVER_BINARY);
  args.push_back("--port-file");
  args.push_back(dir_ + "/port");
  pid_ = ::fork();
  if (pid_ == 0) {
    int out = ::open((dir_ + "/server-output.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // putenv keeps the pointer rather than a copy; the strings live in `env`, which lasts until
    // execv.
    for (auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
}

ChildServer::~ChildServer() {
  // A negative status means the child has not been collected yet. It is killed and then waited
  // for, so no zombie stays behind.
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, SIGKILL);
    wait(10);
  }
}

bool ChildServer::waitReady(double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(dir_ + "/port");
    int p = 0;
    // The file can exist before its number is written; the read then fails and the loop tries
    // again.
    if (in >> p && p > 0) {
      port_ = p;
      return true;
    }
    int st = 0;
    if (::waitpid(pid_, &st, WNOHANG) == pid_) {
      // waitpid reports an ended child only once, so the status is stored for later calls to wait.
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void ChildServer::signal(int sig) {
  // Once the child has been collected, its pid may belong to another process, so nothing is sent.
  if (pid_ > 0 && status_ < 0) ::kill(pid_, sig);
}

int ChildServer::wait(double seconds) {
  if (status_ >= 0) return status_;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int st = 0;
    if (::waitpid(pid_, &st, WNOHANG) == pid_) {
      // A child killed by SIGKILL, signal 9, gives 137.
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

std::string ChildServer::output() const {
  std::ifstream in(dir_ + "/server-output.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace servertest
