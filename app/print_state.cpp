/*
 * Prints the state found on disk as plain text: the data directory, five records, then the
 * preferences. The records share one template, which picks the file, its backup or the initial
 * record and then lets the chosen record visit a FieldPrinter that writes its fields.
 */
#include "app/print_state.h"

#include <ostream>
#include <set>
#include <string>

#include "game/scenes/initial_records.h"
#include "game/state/pref_keys.h"
#include "game/state/record_keeping.h"
#include "platform/core/engine.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/prefs.h"
#include "platform/storage/xml_record.h"

namespace app {
namespace {

// The visitor interface hands out mutable references, but these overrides only read them. An
// absent optional prints as (none), distinct from an empty string or an empty list.
struct FieldPrinter : eng::RecordVisitor {
  std::ostream& out;
  explicit FieldPrinter(std::ostream& o) : out(o) {}
  void text(const char* name, std::optional<std::string>& v) override {
    out << "  " << name << " = " << (v ? "\"" + *v + "\"" : "(none)") << "\n";
  }
  void integer(const char* name, int& v) override { out << "  " << name << " = " << v << "\n"; }
  void intArray(const char* name, std::optional<std::vector<int>>& v) override {
    out << "  " << name << " = ";
    if (!v) {
      out << "(none)\n";
      return;
    }
    out << "[";
    for (std::size_t i = 0; i < v->size(); ++i) out << (i ? ", " : "") << (*v)[i];
    out << "]\n";
  }
};

// Reads like the keeper would, without moving anything aside.
template <class R>
void printRecord(const eng::Engine& engine, R initial, std::ostream& out) {
  const std::string path = game::recordPath(engine, initial);
  const char* source = "initial record (no file)";
  // Starts as the initial record and is replaced only after a read reports Loaded.
  R shown = initial;
  R loaded;
  const auto reads = [&](const std::string& file) {
    auto bytes = eng::readWholeFile(file);
    return bytes && eng::readRecordXml(*bytes, R::kRoot, eng::visitorOf(loaded)) == eng::RecordRead::Loaded;
  };
  // The order decides: the file first, then its backup, then the initial record. With a damaged
  // file and a good backup, the first test fails in reads and the second supplies the fields; with
  // neither file present, source keeps its first text.
  if (eng::fileExists(path) && reads(path)) {
    source = "file";
    shown = loaded;
  } else if (reads(path + ".bak")) {
    source = eng::fileExists(path) ? "damaged file; its backup would be used" : "no file; its backup would be used";
    shown = loaded;
  } else if (eng::fileExists(path)) {
    source = "damaged file; the initial record would be used";
  }
  out << R::kRoot << " (" << path << "): " << source << "\n";
  FieldPrinter printer(out);
  shown.visit(printer);
}

}  // namespace

void printState(eng::Engine& engine, std::ostream& out) {
  const game::InitialRecords& init = game::initialRecords();
  out << "data directory: " << engine.dataDir() << "\n";
  printRecord(engine, init.save, out);
  printRecord(engine, init.coins, out);
  printRecord(engine, init.loja, out);
  printRecord(engine, init.cena, out);
  printRecord(engine, init.missi, out);
  out << "preferences:\n";
  // Remembers the known keys, so that the second loop prints only stored keys outside kAll.
  std::set<std::string> listed;
  for (const char* key : game::prefs::kAll) {
    out << "  " << key << " = " << engine.prefs().getInt(key) << (engine.prefs().hasKey(key) ? "" : " (never written)")
        << "\n";
    listed.insert(key);
  }
  for (const auto& [key, value] : engine.prefs().all())
    if (!listed.count(key)) out << "  " << key << " = " << value << " (not a key of the game)\n";
}

}  // namespace app
