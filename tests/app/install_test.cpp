#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

TEST(Install, TheInstalledTreeIsADesktopGame) {
  testsupport::TempDir dir;
  const std::string prefix = dir.path() + "/usr";
  ASSERT_EQ(run("cmake --install '" ALTURA_BUILD_DIR "' --prefix '" + prefix + "'"), 0);

  EXPECT_TRUE(fs::is_regular_file(prefix + "/bin/altura"));
  // Stripped: the build tree's binary carries tens of megabytes of debugging symbols, so
  // the installed one is well under half its size (in the sanitizer build too, whose
  // instrumented code alone is larger than a plain stripped game).
  EXPECT_LT(fs::file_size(prefix + "/bin/altura"), fs::file_size(ALTURA_BINARY) / 2);
  EXPECT_TRUE(fs::is_regular_file(prefix + "/share/man/man6/altura.6.gz"));
  EXPECT_TRUE(fs::is_regular_file(prefix + "/share/doc/altura/copyright"));
  const std::string desktop = prefix + "/share/applications/org.altura.Altura.desktop";
  const std::string metainfo = prefix + "/share/metainfo/org.altura.Altura.metainfo.xml";
  ASSERT_TRUE(fs::is_regular_file(desktop));
  ASSERT_TRUE(fs::is_regular_file(metainfo));
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    const std::string icon = prefix + "/share/icons/hicolor/" + n + "x" + n + "/apps/org.altura.Altura.png";
    SDL_Surface* s = IMG_Load(icon.c_str());
    ASSERT_NE(s, nullptr) << icon;
    EXPECT_EQ(s->w, size);
    EXPECT_EQ(s->h, size);
    SDL_FreeSurface(s);
  }

  // scripts/install-deps puts both tools on the machine; only a machine it cannot
  // install on goes without.
  if (!have("desktop-file-validate") || !have("appstreamcli"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (Debian: desktop-file-utils, appstream)";
  EXPECT_EQ(run("desktop-file-validate '" + desktop + "'"), 0) << desktop;
  EXPECT_EQ(run("appstreamcli validate --no-net '" + metainfo + "'"), 0) << metainfo;
}

}  // namespace
