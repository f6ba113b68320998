#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/record_visitor.h"

// A save record with one field of every kind, the way the game writes its own.
struct SampleRecord {
  static constexpr const char* kRoot = "SaveData";

  std::optional<std::string> saveName;
  int topScore = 0;
  int coins = 0;
  std::optional<std::vector<int>> perso;
  std::optional<std::vector<int>> unlocked;
  std::optional<std::string> note;

  void visit(eng::RecordVisitor& v) {
    v.text("saveName", saveName);
    v.integer("TopScoreS", topScore);
    v.integer("Coins", coins);
    v.intArray("PersoSave", perso);
    v.intArray("Unlocked", unlocked);
    v.text("Note", note);
  }

  bool operator==(const SampleRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SampleRecord& r) {
  auto str = [&](const std::optional<std::string>& s) { os << (s ? "\"" + *s + "\"" : "none"); };
  auto arr = [&](const std::optional<std::vector<int>>& a) {
    if (!a) {
      os << "none";
      return;
    }
    os << "[";
    for (size_t i = 0; i < a->size(); ++i) os << (i ? "," : "") << (*a)[i];
    os << "]";
  };
  os << "{saveName=";
  str(r.saveName);
  os << " top=" << r.topScore << " coins=" << r.coins << " perso=";
  arr(r.perso);
  os << " unlocked=";
  arr(r.unlocked);
  os << " note=";
  str(r.note);
  return os << "}";
}

// Values no reader would produce by itself, to see whether a read touched them.
inline SampleRecord untouchedMarker() {
  SampleRecord r;
  r.saveName = "keep";
  r.topScore = 4242;
  r.coins = -7;
  r.perso = std::vector<int>{9, 9};
  r.note = "marker";
  return r;
}
