/*
 * Learns the machine's GL renderer and vendor by forking a child that opens a hidden GL window and
 * writes both strings into a pipe. start() forks and leaves the child's id and the pipe's read end
 * in shared variables; result() reads the pipe up to a deadline, reaps the child and caches the
 * answer for the rest of the process. Where forking is not compiled in, result() gives a fixed
 * answer. An answer can also be kept on disk beside a fingerprint of the environment, which must
 * match before it is used again.
 */
#include "platform/sdl/gl_probe.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "platform/storage/atomic_file.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#define ALTURA_CAN_FORK 1
#endif

namespace eng::gl_probe {

namespace {

constexpr unsigned kGlVendor = 0x1F00;
constexpr unsigned kGlRenderer = 0x1F01;

// Once set it is not cleared, so later calls of start() and result() return at once.
std::optional<GlDescription> answer;

// Parses "renderer\nvendor\n" as the child writes it.
GlDescription parse(const std::string& text) {
  GlDescription d;
  const auto nl = text.find('\n');
  // A child that got no GL writes nothing, which ends here with the defaults.
  if (nl == std::string::npos) return d;
  d.available = true;
  d.renderer = text.substr(0, nl);
  const auto nl2 = text.find('\n', nl + 1);
  // For "R\nV\n" the newlines are at 1 and 3, so the vendor is the one character from 2.
  d.vendor = text.substr(nl + 1, nl2 == std::string::npos ? std::string::npos : nl2 - nl - 1);
  return d;
}

#ifdef ALTURA_CAN_FORK
// Positive only from a successful fork in start() until result() has reaped the child.
pid_t child = -1;
int readEnd = -1;

[[noreturn]] void ask(int writeEnd) {
  using GetString = const unsigned char* (*)(unsigned);
  // Stays empty if any step below fails; the parent then sees the pipe close without text.
  std::string out;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    auto getString = c ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    if (getString) {
      auto text = [&](unsigned name) {
        const unsigned char* s = getString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
      };
      out = text(kGlRenderer) + "\n" + text(kGlVendor) + "\n";
    }
  }
  // write() may take only part of the text, so the rest is offered again.
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t n = write(writeEnd, out.data() + done, out.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Nothing of the parent's (its buffers, its atexit work) may run twice.
  _exit(0);
}

// Monotonic, so setting the system's clock cannot move result()'s deadline.
double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
#endif

}  // namespace

void start() {
#ifdef ALTURA_CAN_FORK
  if (answer || child > 0) return;
  int fds[2];
  if (pipe(fds) != 0) {
    // A failure to ask counts as the answer and is not tried again.
    answer = GlDescription{};
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    ask(fds[1]);
  }
  // The parent's copy of the write end must go, or read() would not see the end of the pipe when
  // the child exits and result() would wait out its whole timeout.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    answer = GlDescription{};
    return;
  }
  child = pid;
  readEnd = fds[0];
#endif
}

std::set<std::string> gpuDeviceNodes(const std::string& dev) {
  std::error_code ec;
  std::set<std::string> nodes;
  // With the error code, a directory that does not exist adds no names instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dev + "/dri", ec))
    nodes.insert(entry.path().filename().string());
  for (const auto& entry : std::filesystem::directory_iterator(dev, ec)) {
    const std::string name = entry.path().filename().string();
    // Matched as a prefix, so a numbered node such as "nvidia0" counts.
    for (const char* prefix : {"nvidia", "dxg", "mali", "kgsl", "galcore", "pvr"})
      if (name.rfind(prefix, 0) == 0) nodes.insert(name);
  }
  return nodes;
}

std::optional<GlDescription> answerWithoutAsking(const std::string& dev) {
#if defined(__EMSCRIPTEN__)
  // A page draws with the browser's WebGL, whatever lies beneath it.
  (void)dev;
  return GlDescription{true, "the browser's WebGL", ""};
#elif defined(__linux__)
  // Indirect GL is drawn by the X server's machine, which may well have a GPU.
  if (std::getenv("LIBGL_ALWAYS_INDIRECT")) return std::nullopt;
  // Nothing returned means that the child has to be asked.
  if (!gpuDeviceNodes(dev).empty()) return std::nullopt;
  GlDescription d;
  d.noGpuDevice = true;
  return d;
#else
  (void)dev;
  return std::nullopt;
#endif
}

std::string fingerprint() {
  std::string f;
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE",
                           "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
                           "__EGL_VENDOR_LIBRARY_FILENAMES"}) {
    const char* v = std::getenv(name);
    f += std::string(name) + "=" + (v ? v : "") + ";";
  }
  // The set is sorted, so the order in which the directory lists its nodes does not change the
  // fingerprint.
  for (const std::string& n : gpuDeviceNodes()) f += n + ",";
  return f;
}

void startUnlessKept(const std::string& dataDir) {
  // A kept answer is only looked for here, not put in `answer`: calling result() afterwards would
  // still fork.
  if (!loadKept(dataDir) && !answerWithoutAsking()) start();
}

namespace {
constexpr const char* kKeptFile = "/renderer.txt";
}

std::optional<GlDescription> loadKept(const std::string& dataDir) {
#ifdef __EMSCRIPTEN__
  // Nothing is asked in a page, so nothing is kept (answerWithoutAsking).
  (void)dataDir;
  return std::nullopt;
#else
  const auto text = readWholeFile(dataDir + kKeptFile);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  std::string print, available, renderer, vendor;
  // All four lines must be there, though renderer and vendor may be empty ones.
  if (!std::getline(in, print) || !std::getline(in, available) || !std::getline(in, renderer) || !std::getline(in, vendor))
    return std::nullopt;
  if (print != fingerprint() || (available != "0" && available != "1")) return std::nullopt;
  return GlDescription{available == "1", renderer, vendor};
#endif
}

void keep(const std::string& dataDir, const GlDescription& gl) {
  // Each field is one line of the file, so a line break inside a value would shift those after it.
  auto line = [](std::string s) {
    std::erase_if(s, [](char c) { return c == '\n' || c == '\r'; });
    return s + "\n";
  };
  writeFileAtomically(dataDir + kKeptFile,
                      line(fingerprint()) + (gl.available ? "1\n" : "0\n") + line(gl.renderer) + line(gl.vendor), false);
}

GlDescription result(double timeoutSeconds) {
  if (answer) return *answer;
#ifdef ALTURA_CAN_FORK
  start();
  if (answer) return *answer;
  std::string text;
  const double deadline = now() + timeoutSeconds;
  bool finished = false;
  while (!finished) {
    const double left = deadline - now();
    if (left <= 0) break;
    pollfd p{readEnd, POLLIN, 0};
    // The added millisecond keeps a short remainder from becoming a wait of 0 that spins: 0.0004 s
    // left waits 1 ms. A timeout or an interrupted wait goes back to the deadline check.
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(readEnd, buffer, sizeof buffer);
    // Zero bytes is the end of the pipe: the child has exited, whether or not it wrote anything.
    if (n <= 0) finished = true;
    else text.append(buffer, static_cast<std::size_t>(n));
  }
  close(readEnd);
  readEnd = -1;
  // Killed before waitpid(), which would otherwise block for as long as the child hangs.
  if (!finished) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  child = -1;
  // After a timeout, text that did arrive is dropped too.
  answer = finished ? parse(text) : GlDescription{};
#else
  (void)timeoutSeconds;
  // Elsewhere the GL (or Direct3D, or Metal) SDL offers is a real driver's.
  answer = GlDescription{true, "", ""};
  answer->renderer = "the system's";
#endif
  return *answer;
}

}  // namespace eng::gl_probe
