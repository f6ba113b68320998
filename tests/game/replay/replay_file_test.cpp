/*
 * Sample frames go through the frame encoder into a replay file, are encoded to bytes and read
 * back, whole, altered or cut. Decoding gives the header, the result and the still-packed frame
 * stream; unpacking the frames is a separate step, so both are checked. The info reader and the
 * verifier take the same bytes and must refuse what the decoder refuses. The sample's result is
 * made up, not played, so these tests cover the format and not the game.
 */
#include "game/replay/replay_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/replay/verify.h"

namespace {

using eng::InputFrame;
using eng::PointerEvent;
using game::replay::Refusal;
using game::replay::ReplayFile;

// Takes plain ints so that calls need no casts; tilt and steer are narrowed to 16 bits, so callers
// must keep within that range.
InputFrame frame(std::uint32_t ticks, int tilt, int steer, std::uint8_t flags = 0) {
  InputFrame f;
  f.ticks = ticks;
  f.tilt = static_cast<std::int16_t>(tilt);
  f.steer = static_cast<std::int16_t>(steer);
  f.flags = flags;
  return f;
}

// Long still stretches, a tilt wandering every frame, flags that last and flags that
// don't, focus moves, and fingers and the mouse coming and going.
std::vector<InputFrame> sampleFrames() {
  std::vector<InputFrame> out;
  for (int i = 0; i < 300; ++i) out.push_back(frame(32, 0, 0));
  // Ticks cycle 31, 32, 33 and tilt stays within -1024 to 1024: it starts -1024, -987, -950 and
  // wraps at i = 56 to -1001. No tilt repeats in the 200 frames, so no frame here equals the one
  // before it.
  for (int i = 0; i < 200; ++i) out.push_back(frame(31 + i % 3, (i * 37) % 2049 - 1024, 0));
  out.push_back(frame(32, 5, 1024, InputFrame::kSteerOverride));
  for (int i = 0; i < 50; ++i) out.push_back(frame(32, 5, 1024, InputFrame::kSteerOverride));
  // Three flags are set for this one frame only, between frames without them. The pointer ids and
  // positions mix small, negative and very large values, so signs and wide numbers must both
  // survive.
  InputFrame events = frame(32, 5, -1024, InputFrame::kBack | InputFrame::kPause | InputFrame::kTiltRefused);
  events.moves = {0, 5, 3};
  events.pointers = {{PointerEvent::Kind::Down, -1, 4320, -20}, {PointerEvent::Kind::Move, -1, 4000, 7680},
                     {PointerEvent::Kind::Up, 1073741823, -4000000, 4000000}};
  out.push_back(events);
  // The extremes of frame length, one of 38,400 ticks and then one of none, with tilt and steer at
  // both ends of the range used here.
  out.push_back(frame(20 * 1920, 1024, -1024));
  out.push_back(frame(0, -1024, 0));
  return out;
}

// The values differ from field to field and include a negative setting, so a swapped or dropped
// field shows up in the comparisons.
ReplayFile sampleFile() {
  ReplayFile f;
  f.start.buildId = "altura-test";
  f.start.seed = 0x0123456789abcdefull;
  f.start.ringShown = true;
  f.start.clockTime = 12.5f;
  f.start.clockAccumulator = 0.0125f;
  f.start.timeScale = 1;
  f.start.settings = {{"cont", 1}, {"personagemSelecionado", 7}, {"CenarioSelecionado", 2}, {"Mortes", -3}};
  f.start.bestHeight = 1234;
  f.start.walletCoins = 99999;
  f.start.walletRubies = 12;
  game::replay::FrameEncoder enc;
  for (const InputFrame& x : sampleFrames()) enc.add(x);
  // The count is stored beside the packed stream, not derived from it, which lets a test claim a
  // false one.
  f.frames = enc.frames();
  f.stream = enc.finish();
  f.result = {false, 321, 45, 0xfeedfacecafebeefull};
  return f;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const ReplayFile f = sampleFile();
  const auto bytes = game::replay::encode(f);
  const auto parsed = game::replay::decode(bytes);
  ASSERT_TRUE(parsed.file) << parsed.error;
  EXPECT_EQ(parsed.file->start, f.start);
  EXPECT_EQ(parsed.file->result, f.result);
  // A good decode does not yet prove the stream readable; unpacking can fail by itself, hence the
  // second check.
  const auto frames = game::replay::framesOf(*parsed.file);
  ASSERT_TRUE(frames);
  EXPECT_EQ(*frames, sampleFrames());
}

TEST(ReplayFile, StillFramesCostNextToNothing) {
  game::replay::FrameEncoder enc;
  // Two stretches of 9000 identical frames, differing only in steer. Even one byte a frame would
  // take 18,000 bytes, so the limit of 16 holds only if repeats are folded into a count.
  for (int i = 0; i < 18000; ++i) enc.add(frame(32, 0, i < 9000 ? 0 : 1024));
  EXPECT_LT(enc.finish().size(), 16u);
}

// Works on its own copy, so the good file can be reused for the next case; the index must lie
// inside it.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> b, std::size_t at, std::uint8_t v) {
  b[at] = v;
  return b;
}

// Whatever arrives, the answer is a reason, never a crash or a run.
TEST(ReplayFile, FilesThatAreNotSoundReplaysAreRefusedWithAReason) {
  const auto good = game::replay::encode(sampleFile());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
    Refusal kind = Refusal::Malformed;
  };
  // The version sits in bytes 8 and 9, low byte first: putting 2 in byte 8 turns version 1 into 2.
  // The oversized file is all zeros, without the magic either, so its expected refusal also fixes
  // that size is judged before content.
  std::vector<Case> cases = {
      {"empty", {}, "empty"},
      {"a text file", {'h', 'e', 'l', 'l', 'o', '\n'}, "not an Altura replay"},
      {"another magic", withByte(good, 0, 'X'), "not an Altura replay"},
      {"a later version", withByte(good, 8, 2), "format version 2", Refusal::UnknownVersion},
      {"version 0", withByte(withByte(good, 8, 0), 9, 0), "format version 0", Refusal::UnknownVersion},
      {"a flipped byte in the frames", withByte(good, good.size() / 2, good[good.size() / 2] ^ 0x10), "damaged"},
      {"a flipped check sum", withByte(good, good.size() - 1, good.back() ^ 1), "damaged"},
      {"too large", std::vector<std::uint8_t>(game::replay::kMaxFileBytes + 1, 0), "more than a replay may be",
       Refusal::TooLarge},
  };
  // Every cut also loses the check sum at the end, yet the reason must be "cut short" and not
  // "damaged". Nine bytes end in the middle of the version.
  for (const std::size_t cut : {good.size() - 1, good.size() - 5, good.size() / 2, std::size_t{12}, std::size_t{9}})
    cases.push_back({"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), "cut short"});
  for (const Case& c : cases) {
    const auto parsed = game::replay::decode(c.bytes);
    EXPECT_FALSE(parsed.file) << c.what;
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.what << ": " << parsed.error;
    EXPECT_EQ(parsed.refusal, c.kind) << c.what;
    std::string error;
    EXPECT_FALSE(game::replay::readInfo(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // The verifier must pass on the decoder's reason and kind unchanged, and report that nothing
    // was played.
    const auto verdict = game::replay::verify(c.bytes);
    EXPECT_FALSE(verdict.ok) << c.what;
    EXPECT_FALSE(verdict.played) << c.what;
    EXPECT_EQ(verdict.error, parsed.error) << c.what;
    EXPECT_EQ(verdict.refusal, c.kind) << c.what;
  }
}

// Every single byte changed in turn, and every length cut: refused or read, never a crash.
TEST(ReplayFile, NoChangeOfAByteOrCutBringsItDown) {
  const auto good = game::replay::encode(sampleFile());
  for (std::size_t i = 0; i < good.size(); ++i) {
    // Flips the lowest bit, the highest bit, then all eight.
    for (const std::uint8_t x : {0x01, 0x80, 0xff}) {
      auto bad = good;
      bad[i] ^= x;
      const auto parsed = game::replay::decode(bad);
      // The frames are unpacked only if the file was accepted; the result is dropped, since
      // surviving the call is the whole test.
      if (parsed.file) game::replay::framesOf(*parsed.file);
    }
    game::replay::decode(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(i)));
  }
}

TEST(ReplayFile, AFrameCountPastTheCapIsRefused) {
  ReplayFile f = sampleFile();
  // Set before encoding, so the check sum fits the false count and the refusal comes from the cap,
  // not from damage.
  f.frames = game::replay::kMaxFrames + 1;
  const auto parsed = game::replay::decode(game::replay::encode(f));
  EXPECT_FALSE(parsed.file);
  EXPECT_EQ(parsed.refusal, Refusal::TooLarge);
  EXPECT_NE(parsed.error.find("frames, more than"), std::string::npos) << parsed.error;
}

TEST(ReplayFile, InfoReadsTheHeaderAndTheClaimedEnd) {
  const auto bytes = game::replay::encode(sampleFile());
  std::string error;
  const auto info = game::replay::readInfo(bytes, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->formatVersion, 1);
  EXPECT_EQ(info->buildId, "altura-test");
  EXPECT_EQ(info->seed, 0x0123456789abcdefull);
  // Character, theme and steering come from the sample's settings "personagemSelecionado",
  // "CenarioSelecionado" and "cont".
  EXPECT_EQ(info->character, 7);
  EXPECT_EQ(info->theme, 2);
  EXPECT_EQ(info->steering, 1);
  EXPECT_EQ(info->frames, sampleFrames().size());
  EXPECT_EQ(info->height, 321);
  EXPECT_EQ(info->coins, 45);
  // The made-up hash comes back as written: reading the info does not check it by playing.
  EXPECT_EQ(info->stateHash, 0xfeedfacecafebeefull);
  EXPECT_EQ(info->bytes, bytes.size());
  EXPECT_FALSE(info->quit);
}

}  // namespace
