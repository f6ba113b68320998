#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/storage.h"
#include "support/test_engine.h"

extern char** environ;

namespace {

struct Finished {
  bool exited = false;  // on its own, not killed by a signal
  int code = -1;
  std::string err;
};

// Starts the real binary with `args`, its stderr going to a file.
pid_t start(const std::vector<std::string>& args, const std::string& errFile) {
  std::vector<std::string> all{ALTURA_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&io);
  return pid;
}

// Waits for the process; one that hangs is killed after a while and reported as such.
Finished finish(pid_t pid, const std::string& errFile) {
  Finished f;
  int status = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  f.exited = WIFEXITED(status);
  f.code = f.exited ? WEXITSTATUS(status) : -1;
  f.err = eng::readWholeFile(errFile).value_or("");
  return f;
}

// A second copy of the game on saves another one holds says so and does not start;
// the save inspector, which never writes, still works.
TEST(SingleWriter, ASecondInstanceOnLockedSavesExitsWithTwoAndSaysWhy) {
  testsupport::TempDir dir, out;
  const std::string err = out.path() + "/err.txt";
  eng::Storage running(dir.path());
  ASSERT_EQ(running.lock(), eng::Storage::Lock::Held);

  Finished second = finish(start({"--headless", "--frames", "5", "--data-dir", dir.path()}, err), err);
  EXPECT_TRUE(second.exited);
  EXPECT_EQ(second.code, 2);
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find(dir.path()), std::string::npos) << second.err;

  Finished inspector = finish(start({"--print-state", "--data-dir", dir.path()}, err), err);
  EXPECT_EQ(inspector.code, 0) << inspector.err;
}

// Something at the lock's name that cannot be locked (a link, a directory) would let two
// copies write the same saves: the game refuses to start with a clear message, and no
// copy writes anything there.
TEST(SingleWriter, AnUnusableLockFileRefusesToRunUnlocked) {
  for (const char* what : {"symbolic link", "directory"}) {
    testsupport::TempDir dir, out;
    const std::string err = out.path() + "/err.txt", lock = dir.path() + "/altura.lock";
    if (std::string(what) == "directory")
      ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    else
      ASSERT_EQ(::symlink((out.path() + "/elsewhere").c_str(), lock.c_str()), 0);
    {
      eng::Storage store(dir.path());
      EXPECT_EQ(store.lock(), eng::Storage::Lock::Unusable) << what;
      EXPECT_FALSE(store.writable()) << what;
    }
    Finished run = finish(start({"--headless", "--frames", "5", "--data-dir", dir.path()}, err), err);
    EXPECT_TRUE(run.exited) << what;
    EXPECT_EQ(run.code, 2) << what;
    EXPECT_NE(run.err.find(std::string("is a ") + what), std::string::npos) << run.err;
    EXPECT_FALSE(eng::fileExists(dir.path() + "/preferences.txt")) << what;
  }
}

// A headless run ends on SIGTERM or SIGINT the way it ends after its last frame: it
// quits (and saves) on its own instead of dying on the spot.
TEST(SingleWriter, AHeadlessRunQuitsCleanlyOnTermAndInt) {
  for (int sig : {SIGTERM, SIGINT}) {
    testsupport::TempDir dir, out;
    const std::string err = out.path() + "/err.txt";
    const pid_t pid = start({"--headless", "--scene", "Jogo", "--autoplay", "--frames", "100000000", "--data-dir",
                             dir.path()},
                            err);
    ASSERT_GT(pid, 0);
    // Once its pid is in the lock file the game is past its start, signal handling included.
    const std::string mark = std::to_string(pid) + "\n";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (eng::readWholeFile(dir.path() + "/altura.lock").value_or("") != mark &&
           std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(pid, sig);
    Finished f = finish(pid, err);
    EXPECT_TRUE(f.exited) << "signal " << sig << ": " << f.err;
    EXPECT_EQ(f.code, 0) << "signal " << sig;
  }
}

}  // namespace
