/*
 * Checks which file stems are accepted and how the data directory is chosen: an override first,
 * then ALTURA_DATA_DIR, XDG_DATA_HOME and HOME, with the chosen directory created on the way. The
 * environment belongs to the whole process, so EnvVar puts each variable back when its scope ends.
 */
#include "platform/storage/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "platform/storage/scratch_dir.h"

namespace {

TEST(StorageDataDir, SafeFileStems) {
  struct Case {
    std::string stem;
    bool safe;
  };
  // Two dots in a row are refused even inside a name, as in a..b, and so are both kinds of slash
  // and control characters, DEL included. An empty stem, a leading dot and UTF-8 letters pass.
  const Case cases[] = {
      {"", true},
      {"Save01", true},
      {"my save.v2", true},
      {"Élan-跳", true},
      {".hidden", true},
      {".", false},
      {"..", false},
      {"a..b", false},
      {"../etc", false},
      {"/etc/passwd", false},
      {"dir/file", false},
      {"dir\\file", false},
      {"line\nbreak", false},
      {"tab\there", false},
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::isSafeFileStem(c.stem), c.safe) << "stem \"" << c.stem << "\"";
  }
}

// Sets or clears an environment variable for one test and puts it back after.
class EnvVar {
 public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string, because the pointer from getenv may not survive the setenv below. If
    // the variable was unset, old_ stays empty and the destructor unsets it again.
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the variable a second time, perhaps in the middle of another test.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StorageDataDir, OverrideIsCreatedAndReturnedWithoutTrailingSlash) {
  ScratchDir dir;
  EnvVar altura("ALTURA_DATA_DIR", dir.file("from-env"));
  const std::string wanted = dir.file("a/b/c");
  EXPECT_EQ(eng::resolveDataDir(wanted + "/"), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  // The directory that lost to the override must not be created either.
  EXPECT_FALSE(std::filesystem::exists(dir.file("from-env")));
}

TEST(StorageDataDir, EnvironmentDecidesWithoutAnOverride) {
  ScratchDir dir;
  struct Case {
    const char* what;
    std::optional<std::string> altura, xdg, home;
    std::string expected;
  };
  // ALTURA_DATA_DIR is used as it is, less its trailing slash, while the other two get an altura
  // directory below them.
  const Case cases[] = {
      {"ALTURA_DATA_DIR first", dir.file("own/"), dir.file("xdg"), dir.file("home"), dir.file("own")},
      {"then XDG_DATA_HOME", std::nullopt, dir.file("xdg"), dir.file("home"), dir.file("xdg/altura")},
      {"empty counts as unset", "", "", dir.file("home"), dir.file("home/.local/share/altura")},
      {"then HOME", std::nullopt, std::nullopt, dir.file("home"), dir.file("home/.local/share/altura")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three are set or cleared in every case, so the environment of whoever runs the tests
    // cannot decide the result.
    EnvVar altura("ALTURA_DATA_DIR", c.altura);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(eng::resolveDataDir(""), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

}  // namespace
