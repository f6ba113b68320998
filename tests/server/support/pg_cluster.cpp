/*
 * Creates a throwaway PostgreSQL cluster under /tmp, starts it and hands out connection strings to
 * new databases on it. A cluster either belongs to a PgCluster object, whose destructor stops it,
 * or is released by up, which leaves a two-line file for down to find it by. sharedPgConninfo
 * chooses between that file and a cluster of its own, once per process, and freshPgDatabase builds
 * on the choice.
 */
#include "support/pg_cluster.h"

#include "server/store/db.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace servertest {

namespace fs = std::filesystem;

namespace {

// ALTURA_PG_BIN wins when set and not empty. Otherwise the installed directory whose path sorts
// last as text is taken, so 16 beats 15.
std::string pgBin() {
  if (const char* b = std::getenv("ALTURA_PG_BIN"); b && *b) return b;
  std::string best;
  std::error_code ec;
  // With the error code, a missing directory gives an empty loop instead of an exception.
  for (auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
    if (fs::exists(e.path() / "bin" / "initdb") && e.path().string() > best) best = e.path().string();
  if (!best.empty()) return best + "/bin";
  return "";  // from PATH
}

std::string tool(const std::string& name) {
  std::string bin = pgBin();
  return bin.empty() ? name : bin + "/" + name;
}

// As root the cluster belongs to an unprivileged user, and its programs run as that user.
struct RunAs {
  bool root = ::geteuid() == 0;
  uid_t uid = 0;
  gid_t gid = 0;
  std::string user;
  RunAs() {
    if (!root) return;
    for (const char* name : {"postgres", "nobody"}) {
      if (passwd* pw = ::getpwnam(name)) {
        user = name;
        uid = pw->pw_uid;
        gid = pw->pw_gid;
        return;
      }
    }
    throw std::runtime_error("running as root and there is no 'postgres' or 'nobody' user to run PostgreSQL as");
  }
  std::vector<std::string> wrap(std::vector<std::string> argv) const {
    if (!root) return argv;
    // The "--" ends runuser's own options, so flags such as -D reach the wrapped program.
    std::vector<std::string> w = {"runuser", "-u", user, "--"};
    w.insert(w.end(), argv.begin(), argv.end());
    return w;
  }
};

}  // namespace

// Returns -1 when the fork fails, 127 when the program cannot be executed, and 128 plus the signal
// number when it is killed.
int runProgram(const std::vector<std::string>& argv, const std::string& outputFile) {
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Appending lets initdb and pg_ctl share one log without the second wiping the first.
    int out = ::open(outputFile.empty() ? "/dev/null" : outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, 0);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

PgCluster::PgCluster() {
  RunAs as;
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/altura-pg-XXXXXX";
  if (!::mkdtemp(tmpl)) throw std::runtime_error("cannot make a temporary directory");
  dir_ = tmpl;
  std::string data = dir_ + "/data", sock = dir_ + "/sock", log = dir_ + "/log.txt";
  ::mkdir(sock.c_str(), 0700);
  // Has to happen before initdb, which runs as the other user and creates the data directory in
  // here.
  if (as.root) {
    if (::chown(dir_.c_str(), as.uid, as.gid) != 0 || ::chown(sock.c_str(), as.uid, as.gid) != 0)
      throw std::runtime_error("cannot hand " + dir_ + " to " + as.user);
  }
  // The log lives inside the directory, so it is read before the removal. Cleaning up here is
  // necessary because the destructor does not run when a constructor throws.
  auto fail = [&](const std::string& what) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove_all(dir_, ec);
    throw std::runtime_error(what + " (" + log + "):\n" + text);
  };
  if (runProgram(as.wrap({tool("initdb"), "-D", data, "-U", "altura", "-A", "trust", "-E", "UTF8", "--locale=C",
                          "--no-sync", "--no-instructions"}),
                 log) != 0)
    fail("initdb failed");
  // No TCP at all: only the socket in the private directory, whose port number just names it.
  std::string opts = "-c listen_addresses='' -k " + sock +
                     " -p 5432 -F -c shared_buffers=16MB -c max_connections=100 -c full_page_writes=off";
  // -w makes pg_ctl wait until the server is up, at most 30 seconds, so the connection string is
  // usable once this returns.
  if (runProgram(as.wrap({tool("pg_ctl"), "-D", data, "-o", opts, "-l", dir_ + "/server.log", "-w", "-t", "30", "start"}),
                 log) != 0)
    fail("pg_ctl start failed");
  conninfo_ = "host=" + sock + " port=5432 user=altura dbname=postgres";
}

PgCluster::~PgCluster() {
  if (owned_) stopDir(dir_);
}

void PgCluster::stopDir(const std::string& dir) {
  // The path may come from a file, and everything under it is about to be deleted, so only names
  // with this class's own prefix are accepted.
  if (dir.empty() || dir.rfind("/tmp/altura-pg-", 0) != 0) return;
  try {
    RunAs as;
    // Immediate mode skips the orderly shutdown, which costs nothing as the data is deleted next.
    runProgram(as.wrap({tool("pg_ctl"), "-D", dir + "/data", "-m", "immediate", "-w", "stop"}));
  } catch (...) {
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

int PgCluster::up(const std::string& file) {
  down(file);  // one left over from an interrupted run
  try {
    PgCluster c;
    std::ofstream(file) << c.conninfo() << "\n" << c.dir() << "\n";
    // Only after the file is written does the object give up the cluster; otherwise its destructor
    // would stop the server on return.
    c.release();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

int PgCluster::down(const std::string& file) {
  std::ifstream in(file);
  std::string conninfo, dir;
  // Without both lines there is nothing to stop, and down still returns 0.
  if (std::getline(in, conninfo) && std::getline(in, dir)) stopDir(dir);
  std::error_code ec;
  fs::remove(file, ec);
  return 0;
}

const std::string& sharedPgConninfo() {
  static std::once_flag once;
  static std::string conninfo;
  static std::unique_ptr<PgCluster> own;
  std::call_once(once, [] {
    if (const char* f = std::getenv("ALTURA_TEST_PG_FILE")) {
      std::ifstream in(f);
      // A missing or empty file falls through to starting a private cluster.
      if (std::getline(in, conninfo) && !conninfo.empty()) return;
    }
    own = std::make_unique<PgCluster>();
    conninfo = own->conninfo();
    // Stopped when the test process ends.
    std::atexit([] { own.reset(); });
  });
  return conninfo;
}

std::string freshPgDatabase() {
  static std::atomic<int> n{0};
  const std::string& base = sharedPgConninfo();
  // The process id separates test processes sharing one cluster, and the counter separates calls
  // within one: t4321_0, then t4321_1.
  std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(n++);
  auto c = altura::server::db::connectPostgres(base);
  c->script("CREATE DATABASE " + name);  // a name made here, never outside text
  std::string conninfo = base;
  // 15 is the length of "dbname=postgres"; the rest of the connection string stays as it was.
  conninfo.replace(conninfo.find("dbname=postgres"), 15, "dbname=" + name);
  return conninfo;
}

}  // namespace servertest
