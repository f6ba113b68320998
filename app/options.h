#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/renderer_choice.h"

namespace app {

// What the command line asked for.
struct Options {
  bool headless = false;
  std::optional<long> frames;          // stop after this many frames
  std::optional<std::uint64_t> seed;
  std::string scene;                   // empty: the game's first scene
  std::string dataDir;
  std::string screenshot;              // PNG written after the last frame
  bool log = false;
  bool debug = false;                  // test actions reachable
  bool help = false;
  bool autoplay = false;               // a bot plays
  bool beginner = false;               // ... one that does not heed enemies (short runs)
  std::optional<int> runs;             // play this many runs, one line each
  bool fast = false;                   // fixed 1/60 s frames as fast as they come
  bool printState = false;             // print what the game would load, then stop
  std::string input;                   // script of taps, keys and tilts to play
  bool printUi = false;                // print the reachable buttons after the last frame
  std::string replay;                  // play this replay file (headless: check it and print its end)
  std::string record;                  // write the first run's replay here too
  std::optional<eng::RendererSetting> renderer;  // unset: ALTURA_RENDERER, else auto
};

struct ParseResult {
  Options options;
  std::string error;  // non-empty: the command line was refused
};

ParseResult parseOptions(int argc, const char* const* argv);
std::string usage();

}  // namespace app
