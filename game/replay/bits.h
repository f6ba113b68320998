#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Bit streams for the replay file's frames: bits written most significant first, whole
// numbers in order-0 Exp-Golomb codes (0 is one bit, 1 and 2 three, 3 to 6 five, ...),
// signed ones zigzagged first (0, -1, 1, -2, ... as 0, 1, 2, 3, ...).
namespace game::replay {

inline std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t unzigzag(std::uint64_t u) { return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1); }

class BitWriter {
 public:
  void bit(bool b) {
    if (used_ == 0) bytes_.push_back(0);
    if (b) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> used_);
    used_ = (used_ + 1) & 7;
  }
  void bits(std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) bit((v >> i) & 1);
  }
  void number(std::uint64_t v) {
    // v + 1 in binary, after as many zeros as it has bits past the first; 64-bit values
    // past 2^64 - 2 do not occur here (the format caps every field far below).
    const std::uint64_t w = v + 1;
    int n = 0;
    while ((w >> n) > 1) ++n;
    bits(0, n);
    bits(w, n + 1);
  }
  void signedNumber(std::int64_t v) { number(zigzag(v)); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t bitCount() const { return bytes_.size() * 8 - (used_ ? 8 - used_ : 0); }

 private:
  std::vector<std::uint8_t> bytes_;
  int used_ = 0;  // bits used of the last byte
};

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Reading past the end gives zeros and sets failed().
  bool bit() {
    if (pos_ >= bytes_.size() * 8) {
      failed_ = true;
      return false;
    }
    const bool b = (bytes_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1;
    ++pos_;
    return b;
  }
  std::uint64_t bits(int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | (bit() ? 1 : 0);
    return v;
  }
  // A code of more than 40 leading zeros is damage, not a number this format writes.
  std::uint64_t number() {
    int n = 0;
    while (!bit()) {
      if (failed_ || ++n > 40) {
        failed_ = true;
        return 0;
      }
    }
    const std::uint64_t w = (std::uint64_t{1} << n) | bits(n);
    return w - 1;
  }
  std::int64_t signedNumber() { return unzigzag(number()); }
  bool failed() const { return failed_; }
  // Whole bytes not reached yet.
  std::size_t bytesLeft() const { return bytes_.size() - (pos_ + 7) / 8; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace game::replay
