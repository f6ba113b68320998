/*
 * Lists the replay files kept on disk and finds which of them belong to given height entries.
 * keptReplays passes each file through readReplay and decode, skips those that fail and returns
 * the rest newest first; replaysOf then matches on height and writing time. Nothing is cached, so
 * every listing reads the files again.
 */
#include "game/replay/kept_replays.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "game/replay/recorder.h"
#include "game/replay/replay_file.h"
#include "platform/storage/atomic_file.h"

namespace game::replay {
namespace {

namespace fs = std::filesystem;

// A file's time on the wall clock (by the two clocks' distance now: not every standard
// library converts between them).
std::int64_t secondsOf(fs::file_time_type t) {
  // A file written 60 seconds ago lies 60 seconds before the file clock's now, so it lands 60
  // seconds before the system clock's now.
  const auto sys = std::chrono::system_clock::now() +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(t - fs::file_time_type::clock::now());
  return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readReplay(const std::string& path) {
  std::error_code ec;
  // The size is checked before reading, so an oversized file is not loaded into memory.
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxFileBytes || ec) return std::nullopt;
  const auto text = eng::readWholeFile(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::vector<KeptReplay> keptReplays(const std::string& dataDir) {
  std::vector<KeptReplay> out;
  if (dataDir.empty()) return out;
  std::error_code ec;
  // A folder that cannot be opened sets ec, which ends the loop at once with an empty list.
  for (fs::directory_iterator it(replayDir(dataDir), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".replay" || !it->is_regular_file(ec)) continue;
    const auto bytes = readReplay(p.string());
    if (!bytes) continue;
    const Parsed parsed = decode(*bytes);
    if (!parsed.file) continue;
    const auto written = it->last_write_time(ec);
    // Skips this file only: a successful increment clears ec before the loop tests it.
    if (ec) continue;
    out.push_back({p.string(), parsed.file->result.height, parsed.file->result.quit, parsed.file->start.daily,
                   parsed.file->start.seed, secondsOf(written)});
  }
  std::sort(out.begin(), out.end(), [](const KeptReplay& a, const KeptReplay& b) {
    // The path breaks ties, so files written in the same second keep a fixed order.
    return a.written != b.written ? a.written > b.written : a.path < b.path;
  });
  return out;
}

std::vector<std::optional<std::string>> replaysOf(const std::vector<HeightAt>& entries, const std::vector<KeptReplay>& kept) {
  std::vector<std::optional<std::string>> out(entries.size());
  std::vector<bool> used(kept.size(), false);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::optional<std::size_t> pick;
    // One past the limit, so a file exactly kSameRunSeconds away still passes the strict
    // comparison below.
    std::int64_t nearest = kSameRunSeconds + 1;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (used[k] || kept[k].height != entries[i].height) continue;
      const std::int64_t apart = std::abs(kept[k].written - entries[i].when);
      if (apart < nearest) {
        nearest = apart;
        pick = k;
      }
    }
    if (!pick) continue;
    // The same run kept twice (in the history and as the best) answers one entry.
    for (std::size_t k = 0; k < kept.size(); ++k)
      if (kept[k].height == kept[*pick].height && kept[k].seed == kept[*pick].seed) used[k] = true;
    out[i] = kept[*pick].path;
  }
  return out;
}

}  // namespace game::replay
