// The game's simulation as the server's verifier.
#include "server/verify/verifier.h"

namespace altura::server {

namespace {

// Stands in until the game's replay player is linked: it plays nothing, so the server
// answers every run with "verification unavailable" rather than ranking one on trust.
class NoSimulation final : public Verifier {
 public:
  bool available() const override { return false; }
  std::size_t maxBytes() const override { return 256 * 1024; }
  ReplayInfo inspect(std::span<const std::uint8_t>) const override {
    ReplayInfo r;
    r.refusal = Refusal::Malformed;
    r.error = "verification unavailable";
    return r;
  }
  Verdict verify(std::span<const std::uint8_t>) const override {
    Verdict v;
    v.refusal = Refusal::Malformed;
    v.error = "verification unavailable";
    return v;
  }
};

}  // namespace

std::unique_ptr<Verifier> gameVerifier() { return std::make_unique<NoSimulation>(); }

}  // namespace altura::server
