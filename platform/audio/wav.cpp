/*
 * Lays a clip out as a complete WAV file in memory: a 44-byte header, then each sample as two
 * little-endian bytes.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// WAV is little-endian whatever the machine is.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// The fifth char is the literal's terminating zero, which stays out of the file.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> encodeWav(const Clip& clip) {
  const auto rate = static_cast<std::uint32_t>(std::max(1, clip.sampleRate));
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
  // samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);  // bytes per second
  put16(out, 2);         // bytes per frame
  put16(out, 16);        // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : clip.samples) {
    // NaN and infinities become silence. Scaling by 32767 keeps both ends in 16 bits: 1.0 gives
    // 32767, -1.0 gives -32767.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    put16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

}  // namespace eng
