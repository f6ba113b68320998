/*
 * Runs the server as a child process and follows it by pid. start() forks, then polls for the port
 * file the child writes; stop() and kill9() signal the child and reap it. A pid of -1 means no
 * child, which makes both of them harmless to repeat.
 */
#include "support/game_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace testsupport {

GameServer::GameServer(std::string dataDir) : dir_(std::move(dataDir)) { std::filesystem::create_directories(dir_); }

GameServer::~GameServer() { stop(); }

bool GameServer::start() {
  if (pid_ > 0) return true;
  const std::string portFile = dir_ + "/port";
  // A port file left by an earlier run would be taken for the new child being ready.
  std::filesystem::remove(portFile);
  // The port is 0 on the first start and the one learned from the file afterwards, so url() stays
  // the same across restarts.
  std::vector<std::string> args = {ALTURA_SERVER_BINARY, "--port", std::to_string(port_), "--data-dir", dir_,
                                   "--port-file", portFile, "--workers", "2", "--rate", "0",
                                   "--players-per-hour", "0", "--runs-per-hour", "0"};
  pid_ = ::fork();
  if (pid_ == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(portFile);
    int port = 0;
    if (in >> port && port > 0) {
      port_ = port;
      return true;
    }
    int status = 0;
    // The child has already exited and is reaped here, so there is no point in waiting out the 15
    // seconds.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill9();
  return false;
}

void GameServer::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

void GameServer::kill9() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace testsupport
