/*
 * Fills a temporary folder with file names as a /dev would have them, then checks which are listed
 * as GPU device nodes and whether the renderer question is answered without asking the driver. On
 * Linux an answer comes only when no such node is found, and it leads the automatic setting to
 * software with a reason; on other systems there is none.
 */
#include "platform/sdl/gl_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/render/renderer_choice.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for /dev holding these (empty) files; names with a slash make the folder too.
void makeDev(const std::string& root, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    const fs::path p = fs::path(root) / n;
    fs::create_directories(p.parent_path());
    std::ofstream(p.string()).put('\n');
  }
}

TEST(GlProbe, OnlyAMachineWithoutGpuDeviceNodesIsToldWithoutAsking) {
  struct Case {
    std::vector<std::string> files;
    std::set<std::string> gpuNodes;
  };
  const Case cases[] = {
      {{}, {}},
      {{"null", "tty0", "snd/pcmC0D0p", "input/event3", "video0", "fb0"}, {}},  // no GPU among them
      {{"null", "dri/card0", "dri/renderD128"}, {"card0", "renderD128"}},
      {{"nvidia0", "nvidiactl", "nvidia-modeset"}, {"nvidia0", "nvidiactl", "nvidia-modeset"}},
      {{"dxg"}, {"dxg"}},  // WSL's GPU bridge
      {{"mali0", "null"}, {"mali0"}},
      {{"kgsl-3d0"}, {"kgsl-3d0"}},
      {{"galcore"}, {"galcore"}},
      {{"pvrsrvkm"}, {"pvrsrvkm"}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dev;
    makeDev(dev.path(), c.files);
    // Nodes come back by bare name, so dri/card0 is listed as card0.
    EXPECT_EQ(eng::gl_probe::gpuDeviceNodes(dev.path()), c.gpuNodes) << dev.path();
    const auto told = eng::gl_probe::answerWithoutAsking(dev.path());
#ifdef __linux__
    ASSERT_EQ(told.has_value(), c.gpuNodes.empty()) << "files: " << c.files.size();
    if (told) {
      const eng::RendererChoice choice = eng::chooseRenderer(eng::RendererSetting::Auto, *told);
      EXPECT_TRUE(choice.software);
      EXPECT_NE(choice.reason.find("no GPU device"), std::string::npos) << choice.reason;
    }
#else
    EXPECT_FALSE(told) << "elsewhere the driver is always asked";
#endif
  }
}

TEST(GlProbe, GlDrawnOnAnotherMachineIsAlwaysAsked) {
  testsupport::TempDir dev;
  const char* before = std::getenv("LIBGL_ALWAYS_INDIRECT");
  // Copied because setenv may overwrite or free the text that getenv pointed to.
  const std::string kept = before ? before : "";
  setenv("LIBGL_ALWAYS_INDIRECT", "1", 1);
  // The folder holds no device nodes, which on Linux would bring an answer by itself, so it is the
  // variable that causes the asking.
  EXPECT_FALSE(eng::gl_probe::answerWithoutAsking(dev.path()));
  // The environment is shared by the whole test process, so it is put back for later tests.
  if (before)
    setenv("LIBGL_ALWAYS_INDIRECT", kept.c_str(), 1);
  else
    unsetenv("LIBGL_ALWAYS_INDIRECT");
}

}  // namespace
