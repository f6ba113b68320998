#pragma once
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/record_file.h"
#include "platform/storage/storage.h"

// How every record keeper loads and saves its record: the file is the data directory,
// "/", the record's name field and the record's suffix.
namespace game {

template <class R>
std::string recordPath(const eng::Engine& engine, R& record) {
  return engine.dataDir() + "/" + record.nameField().value_or("") + R::kSuffix;
}

namespace detail {
// Arrays read shorter than the keeper's entries take the missing entries from the
// record in force, so no entry is ever read out of range.
struct ArrayExtender : eng::RecordVisitor {
  std::vector<std::optional<std::vector<int>>*> arrays;
  void text(const char*, std::optional<std::string>&) override {}
  void integer(const char*, int&) override {}
  void intArray(const char*, std::optional<std::vector<int>>& v) override { arrays.push_back(&v); }
};
}  // namespace detail

// Loads the keeper's record from its file (or from a save still waiting to be
// written). No file, or a file that cannot be read (nor its backup), leaves the
// record in force. Returns whether a record was read.
template <class R>
bool loadRecord(eng::Engine& engine, R& record) {
  R loaded;
  const std::string path = recordPath(engine, record);
  if (engine.storage().loadRecord(path, R::kRoot, eng::visitorOf(loaded)) != eng::RecordRead::Loaded) return false;

  auto& name = loaded.nameField();
  if (!name || name->empty()) {
    // Saving under no name would write a file that no later launch reads, since the
    // keeper finds its file by the configured name.
    name = record.nameField();
  } else if (!eng::isSafeFileStem(*name)) {
    eng::debugLog("record name '" + name->substr(0, 60) + "' in " + path +
                  " refused: it would leave the data directory or is too long for a file name");
    name = record.nameField();
  }
  detail::ArrayExtender mine, theirs;
  record.visit(mine);
  loaded.visit(theirs);
  for (std::size_t i = 0; i < mine.arrays.size() && i < theirs.arrays.size(); ++i) {
    const auto& initial = *mine.arrays[i];
    auto& read = *theirs.arrays[i];
    if (!initial) continue;
    if (!read) read.emplace();
    for (std::size_t k = read->size(); k < initial->size(); ++k) read->push_back((*initial)[k]);
  }
  record = std::move(loaded);
  return true;
}

// Saves the record; false when it could not be written yet (the storage keeps it and
// tries again at every later save).
template <class R>
bool saveRecord(eng::Engine& engine, R& record) {
  return engine.storage().saveRecord(recordPath(engine, record), R::kRoot, eng::visitorOf(record));
}

}  // namespace game
