#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// How a plain record shows its stored fields to a reader or writer: the record
// calls one method per field, always in the same order. Writers only look.
//
// A record looks like:
//   struct SaveData {
//     static constexpr const char* kRoot = "SaveData";
//     void visit(eng::RecordVisitor& v) { v.text("saveName", name); ... }
//   };
struct RecordVisitor {
  virtual ~RecordVisitor() = default;
  virtual void text(const char* name, std::optional<std::string>& value) = 0;  // nullopt: no string
  virtual void integer(const char* name, int& value) = 0;                      // 32-bit
  virtual void intArray(const char* name, std::optional<std::vector<int>>& value) = 0;  // nullopt: no array
};

using RecordVisit = std::function<void(RecordVisitor&)>;

template <class R>
RecordVisit visitorOf(R& record) {
  return [&record](RecordVisitor& v) { record.visit(v); };
}

}  // namespace eng
