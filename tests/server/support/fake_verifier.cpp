/*
 * Writes a run's chosen values as one line of key=value words and reads such a line back as a
 * verdict, so a test decides the outcome in advance. parse splits the line into a map, inspect
 * turns the map into the replay's facts or a refusal, and verify begins with inspect before it
 * judges the claim. The verifier keeps nothing between calls.
 */
#include "support/fake_verifier.h"

#include <chrono>
#include <map>
#include <sstream>
#include <thread>

namespace servertest {

using altura::server::Refusal;

std::string FakeRun::text() const {
  // With the defaults this is 7 * 1000003 + 100 * 7919 + 600 = 7792521, so equal runs get equal
  // hashes.
  std::uint64_t h = hash ? hash : seed * 1000003 + static_cast<std::uint64_t>(height) * 7919 + static_cast<std::uint64_t>(frames);
  std::ostringstream s;
  s << "ALTFAKE v=" << version << " seed=" << seed << " height=" << height << " claim=" << (claim < 0 ? height : claim)
    << " coins=" << coins << " frames=" << frames << " hash=" << h << " physics=" << (defaultPhysics ? "default" : "other")
    << " sleep=" << sleepMs << " daily=" << (daily ? 1 : 0);
  return s.str();
}

namespace {
bool parse(std::span<const std::uint8_t> bytes, std::map<std::string, std::string>& kv) {
  std::string text(bytes.begin(), bytes.end());
  std::istringstream s(text);
  std::string word;
  if (!(s >> word) || word != "ALTFAKE") return false;
  while (s >> word) {
    // Splits at the first '=', and a repeated key keeps its last value.
    auto eq = word.find('=');
    if (eq == std::string::npos) return false;
    kv[word.substr(0, eq)] = word.substr(eq + 1);
  }
  // sleep and daily are absent from this list because they are optional; their readers check for
  // them first.
  for (const char* k : {"v", "seed", "height", "claim", "coins", "frames", "hash", "physics"})
    if (!kv.count(k)) return false;
  return true;
}
}  // namespace

altura::server::ReplayInfo FakeVerifier::inspect(std::span<const std::uint8_t> bytes) const {
  altura::server::ReplayInfo info;
  std::map<std::string, std::string> kv;
  if (!parse(bytes, kv)) {
    info.refusal = Refusal::Malformed;
    info.error = "not a replay file";
    return info;
  }
  // Compared as text, so only exactly "1" passes.
  if (kv["v"] != "1") {
    info.refusal = Refusal::UnknownVersion;
    info.error = "replay format version " + kv["v"] + " is not one this server plays";
    return info;
  }
  info.formatVersion = 1;
  info.seed = std::stoull(kv["seed"]);
  info.frames = std::stoll(kv["frames"]);
  info.defaultPhysics = kv["physics"] == "default";
  info.daily = kv.count("daily") && kv["daily"] == "1";
  return info;
}

altura::server::Verdict FakeVerifier::verify(std::span<const std::uint8_t> bytes) const {
  altura::server::Verdict v;
  auto info = inspect(bytes);
  if (info.refusal != Refusal::None) {
    v.refusal = info.refusal;
    v.error = info.error;
    return v;
  }
  std::map<std::string, std::string> kv;
  parse(bytes, kv);
  // The delay comes before the claim is checked, so a run that does not reproduce takes as long as
  // one that does.
  if (int ms = kv.count("sleep") ? std::stoi(kv["sleep"]) : 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  if (kv["claim"] != kv["height"]) {
    v.refusal = Refusal::DoesNotReproduce;
    v.error = "played again, the run reaches " + kv["height"] + " m, not the " + kv["claim"] + " m it records";
    return v;
  }
  v.height = std::stoll(kv["height"]);
  v.coins = std::stoll(kv["coins"]);
  v.frames = info.frames;
  v.seed = info.seed;
  v.stateHash = std::stoull(kv["hash"]);
  v.formatVersion = 1;
  v.defaultPhysics = info.defaultPhysics;
  v.daily = info.daily;
  return v;
}

}  // namespace servertest
