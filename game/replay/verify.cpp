/*
 * Checks replay bytes in two depths. readInfo parses the file and walks its frame stream without
 * an engine, so its result is what the file claims. verify also plays the frames and compares the
 * end reached with the recorded one. Both start from decode, and both refuse a frame stream that
 * does not read as Malformed.
 */
#include "game/replay/verify.h"

#include <cstdio>

#include "game/replay/playback.h"
#include "game/replay/replay_file.h"
#include "game/state/pref_keys.h"

namespace game::replay {
namespace {

// The first entry with the key wins, and a key the file does not hold reads as 0.
int setting(const RunStart& s, const char* key) {
  for (const auto& [k, v] : s.settings)
    if (k == key) return v;
  return 0;
}

std::string hex(std::uint64_t v) {
  // Sixteen digits and the terminator need 17 bytes. A value of 255 gives 00000000000000ff.
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::optional<Info> readInfo(std::span<const std::uint8_t> bytes, std::string* error, Refusal* refusal) {
  const Parsed parsed = decode(bytes);
  if (refusal) *refusal = parsed.refusal;
  if (!parsed.file) {
    if (error) *error = parsed.error;
    return std::nullopt;
  }
  const ReplayFile& f = *parsed.file;
  FrameDecoder frames(f.stream, f.frames);
  eng::InputFrame frame;
  // Ticks are summed as integers and divided once at the end, so no rounding error builds up over
  // a long run.
  std::uint64_t ticks = 0;
  std::uint32_t read = 0;
  while (frames.next(frame)) {
    ticks += frame.ticks;
    ++read;
  }
  // next() returns false both at the end and on damage, so the loop ending proves nothing by
  // itself.
  if (frames.failed() || read != f.frames) {
    if (error) *error = "the replay is damaged (its frames do not read)";
    if (refusal) *refusal = Refusal::Malformed;
    return std::nullopt;
  }
  Info i;
  i.formatVersion = f.version;
  i.buildId = f.start.buildId;
  i.seed = f.start.seed;
  i.daily = f.start.daily;
  i.quit = f.result.quit;
  i.character = setting(f.start, prefs::kPersonagem);
  i.theme = setting(f.start, prefs::kCenario);
  i.steering = setting(f.start, prefs::kCont);
  i.frames = f.frames;
  i.seconds = static_cast<double>(ticks) / eng::InputFrame::kTicksPerSecond;
  i.bytes = bytes.size();
  i.height = f.result.height;
  i.coins = f.result.coins;
  i.stateHash = f.result.stateHash;
  return i;
}

Verdict verify(std::span<const std::uint8_t> bytes) {
  Verdict v;
  const Parsed parsed = decode(bytes);
  if (!parsed.file) {
    v.error = parsed.error;
    v.refusal = parsed.refusal;
    return v;
  }
  const ReplayFile& f = *parsed.file;
  // These fields are filled before the frames are read, so a verdict that refuses the stream still
  // describes the run.
  v.seed = f.start.seed;
  v.formatVersion = f.version;
  v.buildId = f.start.buildId;
  v.character = setting(f.start, prefs::kPersonagem);
  v.theme = setting(f.start, prefs::kCenario);
  v.steering = setting(f.start, prefs::kCont);
  v.frames = f.frames;
  v.daily = f.start.daily;
  v.quit = f.result.quit;
  auto frames = framesOf(f);
  if (!frames) {
    v.error = "the replay is damaged (its frames do not read)";
    v.refusal = Refusal::Malformed;
    return v;
  }
  Playback play(f.start, std::move(*frames));
  // Set when the run is over while frames remain. The last frame is left out of the check, since
  // that is where a finished run should end.
  bool earlyEnd = false;
  while (play.step())
    if (!play.done() && runOver(play.engine())) earlyEnd = true;
  const Standing end = standingOf(play.engine());
  v.played = true;
  v.height = end.height;
  v.coins = end.coins;
  v.stateHash = end.stateHash;
  // Differences are collected, not stopped at the first, so the error lists them together.
  // Reaching height 24 against a recorded 25 adds " height 24 (recorded 25)".
  std::string why;
  if (end.height != f.result.height) why += " height " + std::to_string(end.height) + " (recorded " + std::to_string(f.result.height) + ")";
  if (end.coins != f.result.coins) why += " coins " + std::to_string(end.coins) + " (recorded " + std::to_string(f.result.coins) + ")";
  if (end.stateHash != f.result.stateHash) why += " state " + hex(end.stateHash) + " (recorded " + hex(f.result.stateHash) + ")";
  // A run that was quit may stop anywhere, so it is exempt from the test of where it ended.
  if (!f.result.quit && (!end.over || earlyEnd))
    why += end.over ? " the run ended before its last frame" : " the run is not over at its last frame";
  if (!why.empty()) {
    v.error = "the replay plays to another end:" + why;
    v.refusal = Refusal::DoesNotReproduce;
    return v;
  }
  v.ok = true;
  return v;
}

}  // namespace game::replay
