/*
 * Check how the software or GL renderer is chosen from a setting and a description of the GL
 * driver. With Auto the driver's description decides, while an explicit Software or Gl wins over
 * whatever the driver says. The setting itself is parsed from text, and text that is not a known
 * name gives no setting at all.
 */
#include "platform/render/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

using eng::GlDescription;
using eng::RendererSetting;

TEST(RendererChoice, SoftwareGlDriversGetTheSoftwareRendererAndRealOnesGl) {
  struct Case {
    const char* renderer;
    const char* vendor;
    bool software;
  };
  // No single word or vendor settles it. LLVM appears in the llvmpipe rows but also in the AMD and
  // SVGA3D ones, which are hardware here; D3D12 and Microsoft Corporation appear on both sides,
  // and zink counts as software because of the llvmpipe it wraps.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa/X.org", true},
      {"softpipe", "Mesa/X.org", true},
      {"Software Rasterizer", "Mesa Project", true},
      {"Mesa X11 (swrast)", "Brian Paul", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", "Mesa", true},
      {"D3D12 (Microsoft Basic Render Driver)", "Microsoft Corporation", true},
      {"GDI Generic", "Microsoft Corporation", true},
      {"Apple Software Renderer", "Apple Inc.", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", "Google Inc.", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Intel", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", "AMD", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "NVIDIA Corporation", false},
      {"virgl (Intel(R) UHD Graphics)", "Red Hat", false},
      {"SVGA3D; build: RELEASE;  LLVM;", "VMware, Inc.", false},
      {"D3D12 (NVIDIA GeForce RTX 3070)", "Microsoft Corporation", false},
      {"Apple M1", "Apple", false},
  };
  for (const Case& c : cases) {
    const GlDescription gl{true, c.renderer, c.vendor};
    const eng::RendererChoice choice = eng::chooseRenderer(RendererSetting::Auto, gl);
    EXPECT_EQ(choice.software, c.software) << c.renderer;
    EXPECT_NE(choice.reason.find(c.renderer), std::string::npos) << "the log names the driver: " << choice.reason;
  }
}

TEST(RendererChoice, NoGlMeansSoftwareAndTheSettingOverridesTheDriver) {
  EXPECT_TRUE(eng::chooseRenderer(RendererSetting::Auto, {}).software);
  // A driver that is present but gives empty names is not taken for hardware.
  EXPECT_TRUE(eng::chooseRenderer(RendererSetting::Auto, {true, "", ""}).software);
  const GlDescription hardware{true, "Mesa Intel(R) Iris(R) Xe Graphics", "Intel"};
  const GlDescription software{true, "llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa/X.org"};
  EXPECT_TRUE(eng::chooseRenderer(RendererSetting::Software, hardware).software);
  EXPECT_FALSE(eng::chooseRenderer(RendererSetting::Gl, software).software);
  // Gl is kept even when no GL was described, so the choice alone does not promise that GL will
  // work.
  EXPECT_FALSE(eng::chooseRenderer(RendererSetting::Gl, {}).software);
  GlDescription noGpu;
  noGpu.noGpuDevice = true;
  EXPECT_TRUE(eng::chooseRenderer(RendererSetting::Auto, noGpu).software);
  EXPECT_FALSE(eng::chooseRenderer(RendererSetting::Gl, noGpu).software);
}

TEST(RendererChoice, SettingsParseByNameOnly) {
  EXPECT_EQ(eng::parseRendererSetting("auto"), RendererSetting::Auto);
  EXPECT_EQ(eng::parseRendererSetting("GL"), RendererSetting::Gl);
  EXPECT_EQ(eng::parseRendererSetting("software"), RendererSetting::Software);
  // Capitals are accepted, as GL above shows, but not longer names, shortened ones or a trailing
  // space.
  for (const char* bad : {"", "opengl", "soft", "gl "}) EXPECT_FALSE(eng::parseRendererSetting(bad)) << bad;
}

}  // namespace
