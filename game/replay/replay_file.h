#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/replay/bits.h"
#include "platform/input/input_frame.h"

// The replay file: one run of the climb, enough to play it again exactly and check where
// it ended. Version 1, all numbers little-endian ("varint" is LEB128, unsigned; "svarint"
// a zigzagged varint):
//
//   magic        8 bytes  "ALTRPLY\x1a"
//   version      u16      kFormatVersion; a file of a later version is refused
//   build id     varint length (at most 64) + bytes: the game build that recorded it
//   seed         u64      the run's random seed (the source is seeded with it as the run loads)
//   flags        varint   1 daily climb, 2 focus ring shown at the start, 4 run quit before its end
//   clock        3 x u32  frame clock at the start: time, fixed-step accumulator, time scale (float bits)
//   settings     varint count (at most 32), then per setting: varint length (at most 40) + key,
//                svarint value: every preference key as it stood when the run began
//   records      svarint best height (SaveData.TopScoreS), svarint coins, svarint rubies
//                (MoedasData.Coins, .Rubi)
//   frames       varint frame count (at most kMaxFrames)
//   stream       varint length + bytes: the frames' bit stream (below)
//   result       svarint height (ControlPlayer.topScore), svarint coins (the run's coin
//                count), u64 hash of the final state (state_hash.h)
//   check        u32      CRC-32 (IEEE) of every byte before it
//
// The frame stream, per frame, most significant bit first, Exp-Golomb numbers (bits.h):
// a 0 bit and number n: n + 1 frames equal to the previous one (same time, tilt and
// steering, no flags but the lasting ones, no events); or a 1 bit and a frame: ticks,
// tilt and steer as signed differences from the previous frame, 8 bits of flags, one bit
// "events", and with it the number of focus moves (3 bits each) and of pointer events
// (2 bits kind, signed id + 1, x and y as signed differences from the previous pointer
// event). Before the first frame the previous one is all zeros.
namespace game::replay {

inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr char kMagic[8] = {'A', 'L', 'T', 'R', 'P', 'L', 'Y', '\x1a'};
inline constexpr std::size_t kMaxFileBytes = 1u << 20;
// Two hours at 60 frames a second.
inline constexpr std::uint32_t kMaxFrames = 432000;

struct RunStart {
  std::string buildId;
  std::uint64_t seed = 0;
  bool daily = false;
  bool ringShown = false;
  float clockTime = 0, clockAccumulator = 0, timeScale = 1;
  std::vector<std::pair<std::string, int>> settings;  // preference key, value
  int bestHeight = 0, walletCoins = 0, walletRubies = 0;
  friend bool operator==(const RunStart&, const RunStart&) = default;
};

struct RunResult {
  bool quit = false;  // left before its end
  int height = 0;
  int coins = 0;
  std::uint64_t stateHash = 0;
  friend bool operator==(const RunResult&, const RunResult&) = default;
};

// Writes frames into the stream one at a time, so a run being recorded costs a few
// bits a frame and never a copy of itself.
class FrameEncoder {
 public:
  void add(const eng::InputFrame& frame);
  // The stream with every frame added; the encoder can go on after it.
  std::vector<std::uint8_t> finish() const;
  std::uint32_t frames() const { return frames_; }
  std::size_t bytesSoFar() const { return out_.bytes().size() + 2; }

 private:
  static void writeFrame(BitWriter& w, const eng::InputFrame& f, const eng::InputFrame& prev, eng::PointerEvent& lastPointer);
  BitWriter out_;
  eng::InputFrame prev_;
  eng::PointerEvent lastPointer_;
  std::uint32_t repeats_ = 0;  // frames equal to prev_ not written yet
  std::uint32_t frames_ = 0;
};

// Reads frames back one at a time.
class FrameDecoder {
 public:
  FrameDecoder(std::span<const std::uint8_t> stream, std::uint32_t frames) : in_(stream), left_(frames) {}
  // False at the end, or when the stream is damaged (then failed()).
  bool next(eng::InputFrame& frame);
  bool failed() const { return failed_; }

 private:
  BitReader in_;
  std::uint32_t left_;
  std::uint32_t repeats_ = 0;
  eng::InputFrame prev_;
  eng::PointerEvent lastPointer_;
  bool failed_ = false;
};

struct ReplayFile {
  std::uint16_t version = kFormatVersion;
  RunStart start;
  std::uint32_t frames = 0;
  std::vector<std::uint8_t> stream;
  RunResult result;
};

std::vector<std::uint8_t> encode(const ReplayFile& file);

// Why a replay is refused, by kind (a server answers and counts each its own way).
enum class Refusal {
  None,
  Malformed,         // empty, not a replay, cut short, damaged, a field out of range
  UnknownVersion,    // a format version this build does not play (a later game's)
  TooLarge,          // past the size or the frame cap
  DoesNotReproduce,  // played again, it does not reach the end it records
};
const char* refusalName(Refusal r);

// The file, or a clear reason it is refused (empty, too large, not a replay, a later
// version, cut short, damaged).
struct Parsed {
  std::optional<ReplayFile> file;
  std::string error;
  Refusal refusal = Refusal::None;
};
Parsed decode(std::span<const std::uint8_t> bytes);

// Every frame of a parsed file, or nothing when its stream is damaged.
std::optional<std::vector<eng::InputFrame>> framesOf(const ReplayFile& file);

}  // namespace game::replay
