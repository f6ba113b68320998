/*
 * Decides whether a window draws with GL or in software, and words the reason for the log. A
 * setting's text is parsed to an enum value; that value and the driver's description then pass
 * through a ladder of checks where the first match wins. No state is kept and GL is never called
 * from here.
 */
#include "platform/render/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace eng {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
  // which a plain char may hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Names the processor-bound rasterisers report. "zink" and "d3d12" only wrap another
// driver, whose name then follows in parentheses, so they are judged by that name.
constexpr std::array<std::string_view, 9> kSoftwareNames{
    "llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader",
    "microsoft basic render", "gdi generic", "apple software renderer", "lavapipe"};

}  // namespace

// Case is ignored but the whole text must match: "GL" gives Gl, "gl " gives nullopt.
std::optional<RendererSetting> parseRendererSetting(std::string_view text) {
  const std::string t = lower(text);
  if (t == "auto") return RendererSetting::Auto;
  if (t == "gl") return RendererSetting::Gl;
  if (t == "software") return RendererSetting::Software;
  return std::nullopt;
}

const char* rendererSettingName(RendererSetting setting) {
  switch (setting) {
    case RendererSetting::Gl: return "gl";
    case RendererSetting::Software: return "software";
    // Leaving the switch lets a value outside the enum read as "auto" too.
    case RendererSetting::Auto: break;
  }
  return "auto";
}

bool isSoftwareRasteriser(const GlDescription& gl) {
  const std::string name = lower(gl.renderer);
  // A substring is enough: "D3D12 (Microsoft Basic Render Driver)" matches "microsoft basic
  // render".
  return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

RendererChoice chooseRenderer(RendererSetting setting, const GlDescription& gl) {
  // An explicit setting wins before gl is looked at, so Gl is returned even when available is
  // false.
  if (setting == RendererSetting::Gl) return {false, "GL renderer, as the setting asks"};
  if (setting == RendererSetting::Software) return {true, "software renderer, as the setting asks"};
  if (gl.noGpuDevice) return {true, "software renderer: this machine has no GPU device, so its GL could only draw on the processor"};
  if (!gl.available) return {true, "software renderer: no GL context could be made"};
  const std::string who = "'" + gl.renderer + "'" + (gl.vendor.empty() ? "" : " by '" + gl.vendor + "'");
  // Must precede the name check: an empty name matches no entry and would pass as hardware.
  if (gl.renderer.empty()) return {true, "software renderer: the GL driver does not name itself"};
  if (isSoftwareRasteriser(gl)) return {true, "software renderer: the only GL is " + who + ", which draws on the processor"};
  return {false, "GL renderer: " + who + " is hardware-accelerated"};
}

}  // namespace eng
