#pragma once
#include <optional>
#include <set>
#include <string>

#include "platform/render/renderer_choice.h"

namespace eng {

// Asks the machine's GL what it is from a short-lived child process, so that the game's
// own process never loads a GL driver (with its threads and its tens of megabytes) that
// it may then not draw with. Started early, the question runs beside the game's own
// start-up; it costs nothing but a process.
namespace gl_probe {

// Starts the question unless one is running or answered. Call it before any thread is
// started: the child is forked.
void start();
// The answer, waiting at most `timeoutSeconds` for it (a start() first if none was
// made). A child that hangs or dies is taken as a machine without GL.
GlDescription result(double timeoutSeconds);
// The answer once the child has given it, without waiting; nothing before that, or
// when no question was asked.

// What the answer depends on, as far as can be told without asking: the display, the
// GL-related environment, the GPU device nodes. An answer kept in the data directory
// from an earlier run with the same fingerprint stands in for asking again; a new GPU
// or driver, another display or a GL setting in the environment asks afresh.
std::string fingerprint();
std::optional<GlDescription> loadKept(const std::string& dataDir);
void keep(const std::string& dataDir, const GlDescription& gl);
// start(), unless an answer is kept for this machine as it is now or needs no asking.
void startUnlessKept(const std::string& dataDir);

// The GPU device nodes under `dev` (the kernel's direct rendering nodes, NVIDIA's,
// Windows' GPU bridge under WSL, and the embedded GPUs' own), as names relative to it.
std::set<std::string> gpuDeviceNodes(const std::string& dev = "/dev");
// The answer when it needs no asking: on Linux, with no GPU device node and no GL sent to
// another machine's X server, the only GL there can be is a rasteriser on the processor;
// in a browser page, always the browser's WebGL (so a page keeps no answer either).
std::optional<GlDescription> answerWithoutAsking(const std::string& dev = "/dev");

}  // namespace gl_probe
}  // namespace eng
