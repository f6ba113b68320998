#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/replay/replay_file.h"

// Checking a replay: what a server (or `altura --replay`) calls. No SDL: link the CMake
// target altura_sim. Every call builds and plays its own engine in memory, touching no
// file, so calls may run at once on any number of threads.
namespace game::replay {

// What a replay says about itself, read without playing it.
struct Info {
  int formatVersion = 0;
  std::string buildId;
  std::uint64_t seed = 0;
  bool daily = false;
  bool quit = false;       // the run was left before its end
  int character = 0;       // "personagemSelecionado"
  int theme = 0;           // "CenarioSelecionado"
  int steering = 0;        // "cont": 0 tilt, 1 arrows
  std::uint32_t frames = 0;
  double seconds = 0;      // the recorded frame times added up
  std::size_t bytes = 0;
  // The end result the file claims.
  int height = 0;
  int coins = 0;
  std::uint64_t stateHash = 0;
};

// The header and the claimed result: size, magic, version, check sum and every field's
// range are checked, and the frame stream is read through (cheap: no engine). Nothing
// with `error` set when the file is refused.
std::optional<Info> readInfo(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                             Refusal* refusal = nullptr);

struct Verdict {
  bool ok = false;
  std::string error;       // why, when !ok: refused file, or a run that played to another end
  Refusal refusal = Refusal::None;  // the kind of why
  // What the run played to (when the file could be played at all), and what it is.
  int height = 0;
  int coins = 0;
  std::uint64_t stateHash = 0;
  std::uint64_t seed = 0;
  int formatVersion = 0;
  std::string buildId;
  int character = 0;
  int theme = 0;
  int steering = 0;
  std::uint32_t frames = 0;
  bool daily = false;
  bool quit = false;
  bool played = false;     // the file was sound and was played (ok or not)
};

// Parses, plays the run headless from its recorded start and compares the end it reaches
// (height, coins, state hash, and that the run is over exactly at its last frame unless
// it was quit) with the end the file records. ok only when all agree.
Verdict verify(std::span<const std::uint8_t> bytes);

}  // namespace game::replay
