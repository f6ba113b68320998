// The real window under a virtual X display carries the game's icon (_NET_WM_ICON), as the
// desktop's task bar and window list read it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_engine.h"

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Stderr is dropped so that callers parse only what the tool prints; a pipe that cannot be opened
// gives an empty string.
std::string output(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  if (p) pclose(p);
  return out;
}

// Starts `command` in the background through the shell; its process id.
pid_t spawn(const std::string& command) {
  // The shell prints the background job's id and exits. Without the redirection the job would
  // inherit the pipe, and output() would wait for it to end. The `exec` in the callers' commands
  // makes that id the program's own, so a signal reaches it directly.
  const std::string pid = output(command + " >/dev/null 2>&1 & echo $!");
  // Empty output becomes 0, which the caller's check on the X server catches.
  return static_cast<pid_t>(std::atol(pid.c_str()));
}

TEST(WindowIcon, TheWindowShowsTheGamesIcon) {
  if (!have("Xvfb") || !have("xwininfo") || !have("xprop"))
    GTEST_SKIP() << "Xvfb, xwininfo or xprop missing (Debian: xvfb, x11-utils)";
  // A display number nobody holds.
  int n = 90 + static_cast<int>(getpid() % 100);
  while (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) ++n;
  const std::string display = ":" + std::to_string(n);
  const pid_t x = spawn("exec Xvfb " + display + " -screen 0 720x1280x24 -nolisten tcp");
  ASSERT_GT(x, 0);
  testsupport::TempDir dir;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const pid_t game = spawn("DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec '" ALTURA_BINARY "' --frames 900 --data-dir '" +
                           dir.path() + "'");
  std::string icon;
  // The window can be listed before its icon is set, so both are looked up again on each try, with
  // pauses adding up to about ten seconds.
  for (int tries = 0; tries < 100 && icon.find("Icon (") == std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string tree = output("DISPLAY=" + display + " xwininfo -root -tree");
    const auto at = tree.find("\"Altura\"");
    if (at == std::string::npos) continue;
    // xwininfo prints the id before the title, so the search runs backwards: `0x200007 "Altura"`
    // gives 0x200007.
    const auto start = tree.rfind("0x", at);
    const std::string id = tree.substr(start, tree.find(' ', start) - start);
    icon = output("DISPLAY=" + display + " xprop -id " + id + " _NET_WM_ICON | head -c 200");
  }
  // The game goes first, while its display still exists.
  kill(game, SIGTERM);
  kill(x, SIGTERM);
  EXPECT_NE(icon.find("_NET_WM_ICON(CARDINAL)"), std::string::npos) << icon;
  EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon;
}

}  // namespace
