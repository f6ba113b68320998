// `make package`'s Debian package, built into a folder of its own and checked as Debian
// checks packages: lintian finds no error and no warning, and the files are where a game's go.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::pair<int, std::string> output(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  const int status = p ? pclose(p) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Package, TheDebianPackageIsLintianCleanAndAGamesPackage) {
  if (!have("cpack") || !have("dpkg-deb"))
    GTEST_SKIP() << "cpack or dpkg-deb missing (Debian: cmake, dpkg)";
  testsupport::TempDir dir;
  const auto [built, log] =
      output("cpack -G DEB -B '" + dir.path() + "' --config '" ALTURA_BUILD_DIR "/CPackConfig.cmake'");
  ASSERT_EQ(built, 0) << log;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  ASSERT_FALSE(deb.empty()) << log;

  const auto [listed, files] = output("dpkg-deb -c '" + deb + "'");
  ASSERT_EQ(listed, 0) << files;
  for (const char* path : {"./usr/games/altura", "./usr/share/man/man6/altura.6.gz", "./usr/share/doc/altura/copyright",
                           "./usr/share/doc/altura/changelog.gz", "./usr/share/applications/org.altura.Altura.desktop",
                           "./usr/share/metainfo/org.altura.Altura.metainfo.xml"})
    EXPECT_NE(files.find(path), std::string::npos) << path << " is not in the package:\n" << files;
  EXPECT_EQ(files.find("./usr/bin/"), std::string::npos) << files;

  const auto [fields, control] = output("dpkg-deb -f '" + deb + "' Section Maintainer Homepage Depends");
  EXPECT_NE(control.find("Section: games"), std::string::npos) << control;
  EXPECT_EQ(control.find("localhost"), std::string::npos) << control;
  EXPECT_NE(control.find("fonts-dejavu-core"), std::string::npos) << control;
  // Loaded by the game itself when first needed, so no linked library names them.
  for (const char* loaded : {"libcurl4", "libsdl2-image-2.0-0"})
    EXPECT_NE(control.find(loaded), std::string::npos) << loaded << " is missing:\n" << control;
  for (const char* linked : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libbox2d2", "libpugixml1v5"})
    EXPECT_NE(control.find(linked), std::string::npos) << linked << " is missing:\n" << control;

  // scripts/install-deps puts lintian on the machine; only a machine it cannot install on
  // goes without.
  if (!have("lintian")) GTEST_SKIP() << "lintian missing (Debian: lintian)";
  const auto [code, report] = output("lintian --fail-on error,warning '" + deb + "'");
  EXPECT_EQ(code, 0) << report;
  EXPECT_EQ(report.find("\nE: "), std::string::npos) << report;
  EXPECT_EQ(report.find("\nW: "), std::string::npos) << report;
}

}  // namespace
