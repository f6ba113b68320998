#pragma once
#include <memory>
#include <string>

namespace eng {

class Display;
class HttpClient;
class InputDevices;
class MainThreadQueue;
class Renderer;
class SoundDevice;

// What the engine reaches the machine's devices through: the window and its drawing,
// the sound card, the input devices, the system's browser. The simulation itself
// (platform/ outside platform/sdl/, and game/) never names them, so it builds and runs
// without SDL: the server and the replay checker use it with no backends at all. The
// game binary, its tools and tests pass platform/sdl's (sdlBackends()).
struct Backends {
  std::unique_ptr<Display> (*display)(Renderer&) = nullptr;
  // Null when no device can be opened.
  std::unique_ptr<SoundDevice> (*soundDevice)() = nullptr;
  std::unique_ptr<InputDevices> (*inputDevices)() = nullptr;
  bool (*openUrl)(const std::string& url) = nullptr;
  // The game server's client (platform/net/); without it the leaderboard stays local.
  std::unique_ptr<HttpClient> (*httpClient)(MainThreadQueue& answers) = nullptr;
};

}  // namespace eng
