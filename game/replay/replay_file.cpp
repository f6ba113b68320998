/*
 * Turns a recorded run into bytes and back. FrameEncoder packs input frames into a bit stream,
 * storing differences from the previous frame and collapsing runs of identical frames into a
 * count; FrameDecoder mirrors it bit for bit. encode() wraps that stream with the run's start and
 * result and ends with a checksum, and decode() checks all of this before it hands out a file. The
 * stream itself is unpacked only by framesOf(), so a file that decodes may still hold frames that
 * fail. Any change to the order or width of a written field needs the same change in its reader.
 */
#include "game/replay/replay_file.h"

#include <array>
#include <cstring>

#include "platform/core/float_bits.h"

namespace game::replay {
namespace {

using eng::InputFrame;
using eng::PointerEvent;

// Flags that carry over into a repeated frame. Any other flag belongs to a single frame, so a
// frame that has one is written in full.
constexpr std::uint8_t kLasting = InputFrame::kTiltRefused | InputFrame::kSteerOverride;
// encode() trims to these limits and decodeFile() refuses anything beyond them, so the two must
// change together.
constexpr std::size_t kMaxBuildId = 64;
constexpr std::size_t kMaxSettings = 32;
constexpr std::size_t kMaxKey = 40;
constexpr std::uint64_t kMaxEvents = 64;  // focus moves or pointer events in one frame

// True when repeated(prev) would give back exactly this frame, which is what lets the encoder
// store a count in its place. The previous frame's events and one-off flags don't prevent a match,
// since a repeat drops them.
bool repeats(const InputFrame& f, const InputFrame& prev) {
  return f.ticks == prev.ticks && f.tilt == prev.tilt && f.steer == prev.steer && f.flags == (prev.flags & kLasting) &&
         f.moves.empty() && f.pointers.empty();
}

InputFrame repeated(const InputFrame& prev) {
  InputFrame f;
  f.ticks = prev.ticks;
  f.tilt = prev.tilt;
  f.steer = prev.steer;
  f.flags = prev.flags & kLasting;
  return f;
}

// The standard reflected CRC-32, one table lookup per byte. The table is built on the first call
// and kept.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// ---- bytes ---------------------------------------------------------------------------

struct Out {
  std::vector<std::uint8_t> b;
  void u8(std::uint8_t v) { b.push_back(v); }
  // Lowest byte first, whatever the machine's own order: 0x0102 in two bytes is written as 02 01.
  void le(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  // The loop body runs at least once, so zero still takes one byte.
  void varint(std::uint64_t v) {
    do {
      std::uint8_t byte = v & 0x7F;
      v >>= 7;
      if (v) byte |= 0x80;
      b.push_back(byte);
    } while (v);
  }
  void svarint(std::int64_t v) { varint(zigzag(v)); }
  void text(const std::string& s) {
    varint(s.size());
    b.insert(b.end(), s.begin(), s.end());
  }
  void f32(float f) { le(eng::floatBits(f), 4); }
};

// A bounds-checked reader whose errors stick. A failed read returns zero or an empty string and
// sets shortRead (the bytes ran out) or bad (a value is not allowed), so the caller can read many
// fields in a row and test the flags once at the end.
struct In {
  std::span<const std::uint8_t> b;
  std::size_t pos = 0;
  bool shortRead = false;
  bool bad = false;
  // Only checks that n bytes remain; the caller moves pos. The subtraction cannot wrap because pos
  // never passes the end, and a failure jumps there so that later reads of a byte or more fail
  // too.
  bool take(std::size_t n) {
    if (b.size() - pos < n) {
      shortRead = true;
      pos = b.size();
      return false;
    }
    return true;
  }
  std::uint64_t le(int bytes) {
    if (!take(static_cast<std::size_t>(bytes))) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(b[pos++]) << (8 * i);
    return v;
  }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Ten bytes are enough for 64 bits; if the tenth still announces another, the number is bad.
    for (int shift = 0; shift < 64; shift += 7) {
      if (!take(1)) return 0;
      const std::uint8_t byte = b[pos++];
      v |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return v;
    }
    bad = true;
    return 0;
  }
  std::int64_t svarint() { return unzigzag(varint()); }
  int smallInt() {
    const std::int64_t v = svarint();
    // The narrowed value is still returned, so the result counts only if bad is clear at the end.
    if (v < INT32_MIN || v > INT32_MAX) bad = true;
    return static_cast<int>(v);
  }
  std::string text(std::size_t most) {
    const std::uint64_t n = varint();
    // The length is held to its limit before anything is allocated from it.
    if (n > most) {
      bad = true;
      return {};
    }
    if (!take(n)) return {};
    std::string s(reinterpret_cast<const char*>(b.data() + pos), n);
    pos += n;
    return s;
  }
  float f32() { return eng::floatFromBits(static_cast<std::uint32_t>(le(4))); }
};

}  // namespace

// ---- frames --------------------------------------------------------------------------

void FrameEncoder::writeFrame(BitWriter& w, const InputFrame& f, const InputFrame& prev, PointerEvent& last) {
  w.bit(true);
  w.signedNumber(static_cast<std::int64_t>(f.ticks) - prev.ticks);
  w.signedNumber(f.tilt - prev.tilt);
  w.signedNumber(f.steer - prev.steer);
  w.bits(f.flags, 8);
  const bool events = !f.moves.empty() || !f.pointers.empty();
  w.bit(events);
  if (!events) return;
  w.number(f.moves.size());
  for (const std::uint8_t m : f.moves) w.bits(m, 3);
  w.number(f.pointers.size());
  for (const PointerEvent& p : f.pointers) {
    w.bits(static_cast<std::uint8_t>(p.kind), 2);
    // Shifted by one, so an id of -1 is stored as 0; the decoder takes the one off again.
    w.signedNumber(static_cast<std::int64_t>(p.id) + 1);
    w.signedNumber(static_cast<std::int64_t>(p.x) - last.x);
    w.signedNumber(static_cast<std::int64_t>(p.y) - last.y);
    last = p;
  }
}

void FrameEncoder::add(const InputFrame& frame) {
  ++frames_;
  // The first frame is always written in full, even if it equals the default one. While repeats
  // are counted prev_ stays as it is, since its ticks and axes are the same as theirs.
  if (frames_ > 1 && repeats(frame, prev_)) {
    ++repeats_;
    return;
  }
  // Pending repeats come before this frame in time, so they are written first: a 0 bit and the
  // count less one, as a run has at least one frame. Five repeats are stored as 4.
  if (repeats_ > 0) {
    out_.bit(false);
    out_.number(repeats_ - 1);
    repeats_ = 0;
  }
  writeFrame(out_, frame, prev_, lastPointer_);
  prev_ = frame;
}

std::vector<std::uint8_t> FrameEncoder::finish() const {
  // Works on a copy, so closing the last run of repeats leaves the encoder itself unchanged.
  BitWriter w = out_;
  if (repeats_ > 0) {
    w.bit(false);
    w.number(repeats_ - 1);
  }
  return w.bytes();
}

// Gives the next frame, or false at the end or on bad data; failed() tells the two apart. A
// failure is final, and `f` is written only on success.
bool FrameDecoder::next(InputFrame& f) {
  if (failed_ || left_ == 0) return false;
  if (repeats_ > 0) {
    --repeats_;
    --left_;
    f = repeated(prev_);
    return true;
  }
  if (!in_.bit()) {
    const std::uint64_t n = in_.number();
    // A run of repeats never comes first, never after another, and never past the end.
    if (in_.failed() || n + 1 > left_) {
      failed_ = true;
      return false;
    }
    // This call returns the first repeat itself, so a stored 4 leaves four for the calls that
    // follow.
    repeats_ = static_cast<std::uint32_t>(n);
    --left_;
    f = repeated(prev_);
    prev_ = f;
    return true;
  }
  InputFrame g;
  // The sums are made in 64 bits and checked before use. A value out of range sets failed_, and
  // the narrowed copies in `g` are then thrown away.
  const std::int64_t ticks = static_cast<std::int64_t>(prev_.ticks) + in_.signedNumber();
  const std::int64_t tilt = prev_.tilt + in_.signedNumber();
  const std::int64_t steer = prev_.steer + in_.signedNumber();
  g.flags = static_cast<std::uint8_t>(in_.bits(8));
  const auto axisOk = [](std::int64_t v) { return v >= -InputFrame::kAxisSteps && v <= InputFrame::kAxisSteps; };
  // A frame may last from zero to twenty seconds, and an axis must stay within its steps either
  // way.
  if (ticks < 0 || ticks > 20 * InputFrame::kTicksPerSecond || !axisOk(tilt) || !axisOk(steer)) failed_ = true;
  g.ticks = static_cast<std::uint32_t>(ticks);
  g.tilt = static_cast<std::int16_t>(tilt);
  g.steer = static_cast<std::int16_t>(steer);
  if (in_.bit()) {
    const std::uint64_t moves = in_.number();
    if (moves > kMaxEvents) failed_ = true;
    for (std::uint64_t i = 0; i < moves && !failed_; ++i) {
      const auto m = static_cast<std::uint8_t>(in_.bits(3));
      // Three bits can hold up to 7, but only 0 to 5 are accepted as moves.
      if (m > 5) failed_ = true;
      g.moves.push_back(m);
    }
    const std::uint64_t pointers = failed_ ? 0 : in_.number();
    if (pointers > kMaxEvents) failed_ = true;
    for (std::uint64_t i = 0; i < pointers && !failed_; ++i) {
      PointerEvent p;
      const auto kind = in_.bits(2);
      const std::int64_t id = in_.signedNumber() - 1;
      const std::int64_t x = lastPointer_.x + in_.signedNumber();
      const std::int64_t y = lastPointer_.y + in_.signedNumber();
      constexpr std::int64_t kFar = 8'000'000;
      // Two bits leave room for a kind of 3, which doesn't exist. The id and position are checked
      // here because the casts below narrow them to 32 bits.
      if (kind > 2 || id < INT32_MIN || id > INT32_MAX || x < -kFar || x > kFar || y < -kFar || y > kFar) {
        failed_ = true;
        break;
      }
      p.kind = static_cast<PointerEvent::Kind>(kind);
      p.id = static_cast<int>(id);
      p.x = static_cast<std::int32_t>(x);
      p.y = static_cast<std::int32_t>(y);
      g.pointers.push_back(p);
      lastPointer_ = p;
    }
  }
  // Reads past the end of the stream are caught here, before the frame is counted or becomes the
  // base for the next differences.
  if (in_.failed()) failed_ = true;
  if (failed_) return false;
  --left_;
  prev_ = g;
  f = std::move(g);
  return true;
}

std::optional<std::vector<InputFrame>> framesOf(const ReplayFile& file) {
  FrameDecoder d(file.stream, file.frames);
  std::vector<InputFrame> frames;
  frames.reserve(file.frames);
  InputFrame f;
  while (d.next(f)) frames.push_back(f);
  // All or nothing: a stream that breaks off or holds a bad frame gives no frames at all.
  if (d.failed() || frames.size() != file.frames) return std::nullopt;
  return frames;
}

// ---- the file ------------------------------------------------------------------------

const char* refusalName(Refusal r) {
  switch (r) {
    case Refusal::None: return "none";
    case Refusal::Malformed: return "malformed";
    case Refusal::UnknownVersion: return "unknown-version";
    case Refusal::TooLarge: return "too-large";
    case Refusal::DoesNotReproduce: return "does-not-reproduce";
  }
  return "?";
}

// Writes the fields in the exact order decodeFile() reads them. Too long a build id or key is cut
// and settings past the limit are dropped, so those parts pass the reader's checks.
std::vector<std::uint8_t> encode(const ReplayFile& file) {
  Out o;
  o.b.insert(o.b.end(), std::begin(kMagic), std::end(kMagic));
  o.le(file.version, 2);
  const RunStart& s = file.start;
  o.text(s.buildId.substr(0, kMaxBuildId));
  o.le(s.seed, 8);
  // Three yes-or-no facts in one number: a daily climb that was quit, with no ring shown, is 1 + 4
  // = 5. The reader refuses anything above 7.
  o.varint((s.daily ? 1 : 0) | (s.ringShown ? 2 : 0) | (file.result.quit ? 4 : 0));
  o.f32(s.clockTime);
  o.f32(s.clockAccumulator);
  o.f32(s.timeScale);
  const std::size_t settings = std::min(s.settings.size(), kMaxSettings);
  o.varint(settings);
  for (std::size_t i = 0; i < settings; ++i) {
    o.text(s.settings[i].first.substr(0, kMaxKey));
    o.svarint(s.settings[i].second);
  }
  o.svarint(s.bestHeight);
  o.svarint(s.walletCoins);
  o.svarint(s.walletRubies);
  o.varint(file.frames);
  o.varint(file.stream.size());
  o.b.insert(o.b.end(), file.stream.begin(), file.stream.end());
  o.svarint(file.result.height);
  o.svarint(file.result.coins);
  o.le(file.result.stateHash, 8);
  // Must come last, as it covers everything written so far, the magic and version included.
  o.le(crc32(o.b), 4);
  return o.b;
}

namespace {
Parsed decodeFile(std::span<const std::uint8_t> bytes);
}  // namespace

Parsed decode(std::span<const std::uint8_t> bytes) {
  Parsed out = decodeFile(bytes);
  // decodeFile() names a refusal only for an unknown version or an excess of size; every other
  // failure becomes Malformed here.
  if (!out.file && out.refusal == Refusal::None) out.refusal = Refusal::Malformed;
  return out;
}

namespace {

// Checks run from the outside in: size, magic, version, then the fields and the checksum. The
// version comes before the checksum so that a newer format is reported as such and not as damage.
Parsed decodeFile(std::span<const std::uint8_t> bytes) {
  Parsed out;
  if (bytes.empty()) {
    out.error = "the file is empty";
    return out;
  }
  if (bytes.size() > kMaxFileBytes) {
    out.refusal = Refusal::TooLarge;
    out.error = "the file is " + std::to_string(bytes.size()) + " bytes, more than a replay may be (" +
                std::to_string(kMaxFileBytes) + ")";
    return out;
  }
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    out.error = "not an Altura replay (its first bytes are not a replay's)";
    return out;
  }
  In in{bytes};
  in.pos = sizeof kMagic;
  ReplayFile f;
  f.version = static_cast<std::uint16_t>(in.le(2));
  if (in.shortRead) {
    out.error = "the replay is cut short";
    return out;
  }
  if (f.version == 0 || f.version > kFormatVersion) {
    out.refusal = Refusal::UnknownVersion;
    out.error = "the replay is of format version " + std::to_string(f.version) + "; this build plays versions 1 to " +
                std::to_string(kFormatVersion) + " (a newer game recorded it)";
    return out;
  }
  // Leaves room for the checksum after the version, so taking four bytes off the end below cannot
  // put the reader past the end of the body.
  if (bytes.size() < sizeof kMagic + 2 + 4) {
    out.error = "the replay is cut short";
    return out;
  }
  // The check covers every byte before it: damage anywhere shows here.
  const auto body = bytes.first(bytes.size() - 4);
  const std::uint32_t stored = static_cast<std::uint32_t>(bytes[bytes.size() - 4]) |
                               static_cast<std::uint32_t>(bytes[bytes.size() - 3]) << 8 |
                               static_cast<std::uint32_t>(bytes[bytes.size() - 2]) << 16 |
                               static_cast<std::uint32_t>(bytes[bytes.size() - 1]) << 24;
  // From here the reader sees the body without its checksum, so no field can be read out of those
  // last four bytes.
  in.b = body;
  RunStart& s = f.start;
  s.buildId = in.text(kMaxBuildId);
  s.seed = in.le(8);
  const std::uint64_t flags = in.varint();
  s.daily = flags & 1;
  s.ringShown = flags & 2;
  f.result.quit = flags & 4;
  if (flags > 7) in.bad = true;
  s.clockTime = in.f32();
  s.clockAccumulator = in.f32();
  s.timeScale = in.f32();
  const std::uint64_t settings = in.varint();
  if (settings > kMaxSettings) in.bad = true;
  // A count over the limit has already set bad, so the loop then doesn't run at all.
  for (std::uint64_t i = 0; i < settings && !in.bad && !in.shortRead; ++i) {
    std::string key = in.text(kMaxKey);
    const int value = in.smallInt();
    s.settings.emplace_back(std::move(key), value);
  }
  s.bestHeight = in.smallInt();
  s.walletCoins = in.smallInt();
  s.walletRubies = in.smallInt();
  const std::uint64_t frames = in.varint();
  // framesOf() reserves space for this many frames, so the count is capped before it is stored.
  if (frames > kMaxFrames) {
    out.refusal = Refusal::TooLarge;
    out.error = "the replay has " + std::to_string(frames) + " frames, more than a replay may have (" +
                std::to_string(kMaxFrames) + ")";
    return out;
  }
  f.frames = static_cast<std::uint32_t>(frames);
  const std::uint64_t streamBytes = in.varint();
  // The length is checked against what is left before it is used to form iterators.
  if (!in.bad && !in.shortRead && in.take(streamBytes)) {
    f.stream.assign(body.begin() + static_cast<std::ptrdiff_t>(in.pos),
                    body.begin() + static_cast<std::ptrdiff_t>(in.pos + streamBytes));
    in.pos += streamBytes;
  }
  f.result.height = in.smallInt();
  f.result.coins = in.smallInt();
  f.result.stateHash = in.le(8);
  // Tested before the checksum alone, because a file that was cut off normally fails both; the
  // wording depends on whether the sum still matches.
  if (in.shortRead) {
    out.error = crc32(body) == stored ? "the replay is cut short" : "the replay is cut short or damaged";
    return out;
  }
  if (crc32(body) != stored) {
    out.error = "the replay is damaged (its check sum does not match)";
    return out;
  }
  // Bytes left over after the last field are refused as well as values out of range.
  if (in.bad || in.pos != body.size()) {
    out.error = "the replay is damaged (a field is out of its range)";
    return out;
  }
  // Written as negated ranges so that a NaN, which fails every comparison, is refused too.
  if (!(s.timeScale >= 0 && s.timeScale <= 100) || !(s.clockAccumulator >= 0 && s.clockAccumulator < 1) ||
      !(s.clockTime >= 0 && s.clockTime < 1e9f)) {
    out.error = "the replay is damaged (its clock is not a clock's)";
    return out;
  }
  // The only place where a file is handed out, once every check above has passed.
  out.file = std::move(f);
  return out;
}

}  // namespace

}  // namespace game::replay
