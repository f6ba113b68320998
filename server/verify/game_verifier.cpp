// The game's simulation as the server's verifier: a replay is played again headless by the
// same code the game runs (altura_sim, without SDL), one engine per call, so the workers
// verify at once on as many threads as there are.
#include "server/verify/verifier.h"

#include "game/replay/replay_file.h"
#include "game/replay/verify.h"

namespace altura::server {

namespace {

Refusal ours(game::replay::Refusal r) {
  switch (r) {
    case game::replay::Refusal::None:
      return Refusal::None;
    case game::replay::Refusal::UnknownVersion:
      return Refusal::UnknownVersion;
    case game::replay::Refusal::TooLarge:
      return Refusal::TooLarge;
    case game::replay::Refusal::DoesNotReproduce:
      return Refusal::DoesNotReproduce;
    case game::replay::Refusal::Malformed:
      break;
  }
  return Refusal::Malformed;
}

class GameSimulation final : public Verifier {
 public:
  bool available() const override { return true; }
  std::size_t maxBytes() const override { return game::replay::kMaxFileBytes; }

  ReplayInfo inspect(std::span<const std::uint8_t> bytes) const override {
    ReplayInfo r;
    std::string error;
    game::replay::Refusal why = game::replay::Refusal::None;
    auto info = game::replay::readInfo(bytes, &error, &why);
    if (!info) {
      r.refusal = why == game::replay::Refusal::None ? Refusal::Malformed : ours(why);
      r.error = error;
      return r;
    }
    r.formatVersion = info->formatVersion;
    r.seed = info->seed;
    r.frames = info->frames;
    r.daily = info->daily;
    return r;
  }

  Verdict verify(std::span<const std::uint8_t> bytes) const override {
    auto g = game::replay::verify(bytes);
    Verdict v;
    v.height = g.height;
    v.coins = g.coins;
    v.frames = g.frames;
    v.formatVersion = g.formatVersion;
    v.seed = g.seed;
    v.stateHash = g.stateHash;
    v.daily = g.daily;
    // Every character has the same body (skins are looks only), so any skin climbs the
    // daily's level with the default character's physics.
    v.defaultPhysics = true;
    if (!g.ok) {
      v.refusal = g.refusal == game::replay::Refusal::None ? Refusal::Malformed : ours(g.refusal);
      if (g.played && v.refusal == Refusal::Malformed) v.refusal = Refusal::DoesNotReproduce;
      v.error = g.error;
    }
    return v;
  }
};

}  // namespace

std::unique_ptr<Verifier> gameVerifier() { return std::make_unique<GameSimulation>(); }

}  // namespace altura::server
