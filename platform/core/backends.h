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
  // Whether the sound device may open yet; null: at once. A browser page opens it on the
  // player's first tap or key (browsers keep a page silent until then, and starting the
  // page's sound output is slow the first time: it stays off the way to the first frame).
  // Until then the engine's sound stands still (Audio::awaitDevice).
  bool (*soundAllowed)() = nullptr;
};

}  // namespace eng
