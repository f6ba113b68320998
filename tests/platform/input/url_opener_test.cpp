/*
 * Tests which addresses eng::isOpenableUrl accepts and what eng::openUrl hands to the system. A
 * table covers the accept rules; the last test puts a fake xdg-open first on PATH, calls openUrl
 * and compares what the fake received. The fake runs as a separate process, so files in a
 * temporary directory carry the address back. PATH belongs to the whole process and stays changed
 * for as long as a FakeOpener lives.
 */
#include "platform/input/url_opener.h"
#include "platform/sdl/sdl_url.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(UrlOpener, OnlyPlainWebAddressesAreAccepted) {
  struct Case {
    // A std::string carries its length, so an address may contain a zero byte. The last row counts
    // 25 characters: 20 up to the slash, the zero byte, and the 4 of "tail".
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/path?q=1&r=2#top", true},
      {"HTTPS://Example.com/", true},
      {"https://example.com/caf%C3%A9", true},
      {"https://例え.jp/", true},
      {"", false},
      {"example.com", false},
      {"http://", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:/example.com", false},
      {"//example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"httpx://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\r", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
      {std::string("https://example.com/\0tail", 25), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::isOpenableUrl(c.url), c.ok) << '"' << c.url << '"';
    // Only refused addresses go to openUrl here, since an accepted one would start the machine's
    // own opener.
    if (!c.ok) {
      EXPECT_FALSE(eng::openUrl(c.url)) << '"' << c.url << '"';
    }
  }
}

// A directory with a stand-in for the system's opener first on PATH; each call leaves
// the address it got in a file of its own.
class FakeOpener {
 public:
  FakeOpener() {
    std::string pattern = testing::TempDir() + "altura-url-XXXXXX";
    if (!pattern.empty() && pattern.front() != '/') pattern = "./" + pattern;
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own buffer. The
    // absolute path keeps the PATH entry valid whatever the working directory.
    if (mkdtemp(pattern.data())) dir_ = fs::absolute(pattern).string();
    EXPECT_FALSE(dir_.empty()) << "mkdtemp failed under " << testing::TempDir();
    const std::string script = dir_ + "/xdg-open";
    // $$ is the shell's process id, which gives each call its own files. The address is written to
    // a tmp. file and then renamed within the directory, so a reader never finds a half-written
    // opened. file. printf '%s' adds no newline.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s' \"$1\" > '" << dir_ << "/tmp.'$$ && mv '" << dir_ << "/tmp.'$$ '" << dir_
                          << "/opened.'$$\n";
    chmod(script.c_str(), 0755);
    // An unset PATH is kept apart from an empty one, so the destructor can restore either. The
    // fallback directories let the script find mv.
    if (const char* old = getenv("PATH")) oldPath_ = old;
    setenv("PATH", (dir_ + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(), 1);
  }
  ~FakeOpener() {
    if (oldPath_) setenv("PATH", oldPath_->c_str(), 1);
    else unsetenv("PATH");
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    fs::remove_all(dir_, ec);
  }
  // A copy would restore PATH and delete the directory a second time.
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // The addresses received so far, waiting up to two seconds for the first.
  std::vector<std::string> received() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::vector<std::string> got;
    // Looks at least once and returns as soon as any address is there, so a later one may still be
    // on its way. An empty result means the time ran out. The order is that of the directory
    // listing, which isn't specified.
    do {
      got.clear();
      for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().filename().string().rfind("opened.", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        got.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      if (!got.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return got;
  }

 private:
  std::string dir_;
  std::optional<std::string> oldPath_;
};

TEST(UrlOpener, HandsTheAddressOverVerbatimWithoutAShell) {
  FakeOpener opener;
  // The refused calls come first and share the directory with the accepted one, so an opener
  // started by them would leave an extra entry to spoil the comparison.
  EXPECT_FALSE(eng::openUrl("file:///etc/passwd"));
  EXPECT_FALSE(eng::openUrl("https://example.com/ --new-window"));

  // A shell would expand $HOME, run the text between the backticks and split the line at ; and |,
  // so any such detour changes what arrives.
  const std::string url = "https://example.com/s?q=a;b&c=$HOME|`id`'\"*";
  EXPECT_TRUE(eng::openUrl(url));
  EXPECT_EQ(opener.received(), std::vector<std::string>{url}) << "only the accepted address, untouched";
}

}  // namespace
