/*
 * Moves live values from scene objects into the save records and guards access to their entry
 * arrays. The run's coins go in two steps: TakeMoney stores the count in Dinheiro, then Bradesco
 * adds it to Coins. Bradesco leaves Dinheiro as it is, so calling it twice pays twice. Nothing
 * here writes to disk; that is left to the record's keeper.
 */
#include "game/state/records.h"

#include <climits>
#include <string>

#include "game/pickups/coins_scripts.h"
#include "game/run/game_controller.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {
namespace {

// Entries outside the array are left alone: a bad entry number changes nothing.
void setEntry(std::optional<std::vector<int>>& array, int i, int value) {
  if (!array || i < 0 || i >= static_cast<int>(array->size())) {
    eng::debugLog("record entry " + std::to_string(i) + " is out of range; nothing changed");
    return;
  }
  (*array)[static_cast<std::size_t>(i)] = value;
}

// A missing array or entry reads 0, the lowest state, so an unknown entry never counts as owned or
// collected.
int entry(const std::optional<std::vector<int>>& array, int i) {
  if (!array || i < 0 || i >= static_cast<int>(array->size())) return 0;
  return (*array)[static_cast<std::size_t>(i)];
}

}  // namespace

void SaveData::Start(eng::Engine& engine) {
  eng::GameObject* gc = engine.find("Game_Controller");
  Gc = gc ? gc->ref() : eng::Ref<eng::GameObject>();
  // Without a controller the record keeps the height it already holds.
  if (gc)
    if (auto* controller = gc->getComponent<GameController>()) TopScoreS = controller->TopScoreS;
}

void MoedasData::TakeMoney(eng::Engine& engine) {
  eng::GameObject* body = engine.findWithTag(tags::kBody);
  Player = body ? body->ref() : eng::Ref<eng::GameObject>();
  if (!body) return;
  if (auto* counter = body->getComponent<Coins_Scripts>()) {
    Ms = counter->moedasAtual;
    Dinheiro = counter->moedasAtual;
  }
}

void MoedasData::Bradesco() {
  Coins = addToBalance(Coins, Dinheiro);
  eng::debugLog("run coins added to the wallet: " + std::to_string(Dinheiro) + ", balance " + std::to_string(Coins));
}

int addToBalance(int balance, long long amount) {
  // Widened before adding, because overflow of a signed int is undefined: 2147483000 plus 1000
  // gives 2147483647. Negative amounts are accepted too and stop at INT_MIN.
  const long long sum = static_cast<long long>(balance) + amount;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

void LojaDataD::set(int i, int value) { setEntry(PersoSave, i, value); }
int LojaDataD::state(int i) const { return entry(PersoSave, i); }
void CenaData::set(int i, int value) { setEntry(CenaSave, i, value); }
int CenaData::state(int i) const { return entry(CenaSave, i); }
void MissiData::set(int i, int value) { setEntry(MissiSave, i, value); }
int MissiData::state(int i) const { return entry(MissiSave, i); }

}  // namespace game
