#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/storage/record_visitor.h"

// The five save records. Element names in the files are these field names, so they
// are spelled exactly as the files have them.
namespace game {

// The best height.
struct SaveData {
  static constexpr const char* kRoot = "SaveData";
  static constexpr const char* kSuffix = ".save";
  std::optional<std::string> saveName;
  int TopScoreS = 0;

  // Refreshes the best height from the run controller before a save.
  void Start(eng::Engine& engine);

  std::optional<std::string>& nameField() { return saveName; }
  void visit(eng::RecordVisitor& v) {
    v.text("saveName", saveName);
    v.integer("TopScoreS", TopScoreS);
  }

 private:
  eng::Ref<eng::GameObject> Gc;
};

// The wallet.
struct MoedasData {
  static constexpr const char* kRoot = "MoedasData";
  static constexpr const char* kSuffix = ".Coins0";
  std::optional<std::string> coinsName;
  int Coins = 0;
  int Rubi = 0;
  int Dinheiro = 0;  // the run's coins as last taken
  int Ms = 0;
  int Mz = 0, Md = 0, Mf = 0;

  // Takes the run's coin count from the character's body.
  void TakeMoney(eng::Engine& engine);
  // Adds the run's coins to the balance.
  void Bradesco();

  std::optional<std::string>& nameField() { return coinsName; }
  void visit(eng::RecordVisitor& v) {
    v.text("coinsName", coinsName);
    v.integer("Coins", Coins);
    v.integer("Rubi", Rubi);
    v.integer("Dinheiro", Dinheiro);
    v.integer("Ms", Ms);
    v.integer("Mz", Mz);
    v.integer("Md", Md);
    v.integer("Mf", Mf);
  }

 private:
  eng::Ref<eng::GameObject> Player;
};

// Skin ownership: 0 cannot be bought yet, 1 can be bought, 2 owned.
struct LojaDataD {
  static constexpr const char* kRoot = "LojaDataD";
  static constexpr const char* kSuffix = ".LojaSav";
  std::optional<std::string> saveName;
  std::optional<std::vector<int>> PersoSave;

  void NPodeComprar(int i) { set(i, 0); }
  void PodeComprar(int i) { set(i, 1); }
  void Comprado(int i) { set(i, 2); }
  int state(int i) const;

  std::optional<std::string>& nameField() { return saveName; }
  void visit(eng::RecordVisitor& v) {
    v.text("saveName", saveName);
    v.intArray("PersoSave", PersoSave);
  }

 private:
  void set(int i, int value);
};

// Theme ownership, same states as the skins.
struct CenaData {
  static constexpr const char* kRoot = "CenaData";
  static constexpr const char* kSuffix = ".Cena";
  std::optional<std::string> saveName;
  std::optional<std::vector<int>> CenaSave;

  void NPodeComprar2(int i) { set(i, 0); }
  void PodeComprar2(int i) { set(i, 1); }
  void Comprado2(int i) { set(i, 2); }
  int state(int i) const;

  std::optional<std::string>& nameField() { return saveName; }
  void visit(eng::RecordVisitor& v) {
    v.text("saveName", saveName);
    v.intArray("CenaSave", CenaSave);
  }

 private:
  void set(int i, int value);
};

// Missions: 0 objective ahead, 1 reward can be collected, 2 collected.
struct MissiData {
  static constexpr const char* kRoot = "MissiData";
  static constexpr const char* kSuffix = ".MissiM";
  std::optional<std::string> saveName;
  std::optional<std::vector<int>> MissiSave;

  void NFeito(int i) { set(i, 0); }
  void PodePegar(int i) { set(i, 1); }
  void Feito(int i) { set(i, 2); }
  int state(int i) const;

  std::optional<std::string>& nameField() { return saveName; }
  void visit(eng::RecordVisitor& v) {
    v.text("saveName", saveName);
    v.intArray("MissiSave", MissiSave);
  }

 private:
  void set(int i, int value);
};

// Adds to a balance, stopping at the largest 32-bit value instead of wrapping.
int addToBalance(int balance, long long amount);

}  // namespace game
