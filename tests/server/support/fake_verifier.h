// A stand-in for the game's simulation, for tests of everything around it: a "replay" is one
// line of text that says what it reaches ("ALTFAKE v=1 seed=7 height=120 ...") and what it
// claims; it "does not reproduce" when the two differ.
#pragma once

#include "server/verify/verifier.h"

#include <string>

namespace servertest {

struct FakeRun {
  std::uint64_t seed = 7;
  std::int64_t height = 100;
  std::int64_t claim = -1;  // -1: the same as height
  std::int64_t coins = 3;
  std::int64_t frames = 600;
  std::uint64_t hash = 0;   // 0: made from the other values
  int version = 1;
  bool defaultPhysics = true;
  bool daily = false;       // recorded as the daily climb
  int sleepMs = 0;          // how long playing it takes
  std::string text() const;
};

class FakeVerifier final : public altura::server::Verifier {
 public:
  bool available() const override { return true; }
  std::size_t maxBytes() const override { return 4096; }
  altura::server::ReplayInfo inspect(std::span<const std::uint8_t> bytes) const override;
  altura::server::Verdict verify(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace servertest
