// scripts/install-deps with stand-ins for dpkg-query (nothing is installed) and apt-get
// (busy for a while, as when another package manager holds its locks).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/test_engine.h"

namespace {

std::pair<int, std::string> output(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  const int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

struct InstallDeps : ::testing::Test {
  testsupport::TempDir dir;

  void script(const std::string& name, const std::string& body) {
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ASSERT_EQ(std::system(("chmod +x '" + path + "'").c_str()), 0);
  }
  // An apt-get that answers `busy` times with `failure`, then works; it notes each call.
  void aptGet(int busy, const std::string& failure) {
    script("apt-get", "echo \"$@\" >> '" + dir.path() + "/calls'\n" +
                          "n=$(wc -l < '" + dir.path() + "/calls')\n" +
                          "if [ \"$n\" -le " + std::to_string(busy) + " ]; then echo '" + failure + "' >&2; exit 100; fi\n" +
                          "echo done\n");
  }
  std::pair<int, std::string> run(const std::string& wait = "60") {
    script("dpkg-query", "exit 1\n");  // nothing is installed
    return output("PATH='" + dir.path() + "':$PATH ALTURA_APT_GET='" + dir.path() + "/apt-get' ALTURA_APT_WAIT=" + wait +
                  " ALTURA_APT_RETRY=0.05 '" ALTURA_SOURCE_DIR "/scripts/install-deps'");
  }
  std::string calls() const {
    std::ifstream in(dir.path() + "/calls");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(InstallDeps, WaitsForAnotherPackageManagerToLetGo) {
  aptGet(3, "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)");
  const auto [code, out] = run();
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(count(out, "waiting for it to finish"), 1) << out;
  EXPECT_EQ(count(calls(), "\n"), 5) << calls();  // three busy, the update, the install
  EXPECT_EQ(count(calls(), "DPkg::Lock::Timeout=60"), 5) << calls();
  EXPECT_NE(calls().find("install -y -q --no-install-recommends"), std::string::npos) << calls();
}

TEST_F(InstallDeps, GivesUpOnOtherFailuresAtOnceAndOnALockAfterTheWait) {
  aptGet(100, "E: Unable to locate package libsdl2-dev");
  auto [code, out] = run();
  EXPECT_NE(code, 0);
  EXPECT_EQ(count(calls(), "\n"), 1) << calls();
  EXPECT_NE(out.find("Unable to locate package"), std::string::npos) << out;

  std::remove((dir.path() + "/calls").c_str());
  aptGet(1000, "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)");
  // The script counts the wait in whole seconds of the shell's clock, so a wait of one
  // second may end after a single call that happens to cross a second's boundary.
  std::tie(code, out) = run("2");
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("Could not get lock"), std::string::npos) << out;
  EXPECT_GT(count(calls(), "\n"), 1);
}

}  // namespace
