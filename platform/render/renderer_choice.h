#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Which renderer a window draws with. A graphics card draws scaled, blended textures
// for free; a GL driver that rasterises on the processor (llvmpipe, softpipe, swrast:
// virtual machines, remote desktops, machines without a GPU driver) spends cores and
// tens of megabytes doing what SDL's own software renderer does far more cheaply.
enum class RendererSetting { Auto, Gl, Software };

// "auto", "gl" or "software"; nothing for anything else.
std::optional<RendererSetting> parseRendererSetting(std::string_view text);
const char* rendererSettingName(RendererSetting setting);

// What the machine's GL said about itself (GL_RENDERER and GL_VENDOR), or that it had
// no GL context to give.
struct GlDescription {
  bool available = false;
  std::string renderer;
  std::string vendor;
  // Told without asking the driver: the machine has no GPU device at all, so whatever GL
  // it has draws on the processor.
  bool noGpuDevice = false;
};

struct RendererChoice {
  bool software = false;
  std::string reason;  // one line for the log
};

// True when the GL renderer string names a rasteriser that runs on the processor.
bool isSoftwareRasteriser(const GlDescription& gl);
RendererChoice chooseRenderer(RendererSetting setting, const GlDescription& gl);

}  // namespace eng
