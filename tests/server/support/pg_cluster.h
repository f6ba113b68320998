// A private PostgreSQL for the tests: initdb in a fresh temporary directory, the server
// listening on a Unix socket in that directory only (no TCP), stopped and removed at the end.
// initdb and postgres refuse to run as root, so as root they run as the "postgres" user.
#pragma once

#include <string>
#include <vector>

namespace servertest {

class PgCluster {
 public:
  // Starts one; throws std::runtime_error with the reason when it cannot.
  PgCluster();
  ~PgCluster();
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // libpq connection string of the maintenance database.
  const std::string& conninfo() const { return conninfo_; }
  const std::string& dir() const { return dir_; }

  // Start and stop for a whole ctest run: the connection string is written to `file`.
  static int up(const std::string& file);
  static int down(const std::string& file);
  // Stops the cluster living in `dir` (the file's second line).
  static void stopDir(const std::string& dir);

  void release() { owned_ = false; }

 private:
  std::string dir_, conninfo_;
  bool owned_ = true;
};

// The cluster the tests of this process use: the one `up` started for the ctest run
// (ALTURA_TEST_PG_FILE), or one started here for this process.
const std::string& sharedPgConninfo();

// A fresh, empty database on the shared cluster; its connection string.
std::string freshPgDatabase();

// The exit status of a program run with these arguments (no shell).
int runProgram(const std::vector<std::string>& argv, const std::string& outputFile = "");

}  // namespace servertest
