#include "platform/storage/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/persist.h"
#include "platform/storage/storage_seam.h"

namespace eng {
namespace {

// The journal: a first line naming the format, then for each file its name in the
// data directory and its length on a line, its bytes and a newline, then "end".
constexpr std::string_view kJournalHead = "altura journal 1\n";

struct JournalEntry {
  std::string name;
  std::string bytes;
};

std::string journalText(const std::vector<JournalEntry>& entries) {
  std::string out(kJournalHead);
  for (const auto& e : entries) {
    out += "file " + e.name + " " + std::to_string(e.bytes.size()) + "\n";
    out += e.bytes;
    out += '\n';
  }
  out += "end\n";
  return out;
}

// Every entry, or nullopt when the text is not a whole journal.
std::optional<std::vector<JournalEntry>> parseJournal(std::string_view text) {
  if (text.substr(0, kJournalHead.size()) != kJournalHead) return std::nullopt;
  text.remove_prefix(kJournalHead.size());
  std::vector<JournalEntry> entries;
  while (text != "end\n") {
    const size_t eol = text.find('\n');
    if (eol == std::string_view::npos || text.substr(0, 5) != "file ") return std::nullopt;
    const std::string_view line = text.substr(5, eol - 5);
    const size_t space = line.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    JournalEntry entry{std::string(line.substr(0, space)), {}};
    size_t size = 0;
    const std::string_view digits = line.substr(space + 1);
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || !isSafeFileStem(entry.name) ||
        entry.name.empty())
      return std::nullopt;
    text.remove_prefix(eol + 1);
    if (text.size() < size + 1 || text[size] != '\n') return std::nullopt;
    entry.bytes = std::string(text.substr(0, size));
    text.remove_prefix(size + 1);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

Storage::Change::Change(Storage& storage) : storage_(storage), exceptions_(std::uncaught_exceptions()) {
  ++storage_.changeDepth_;
}

Storage::Change::~Change() noexcept(false) {
  if (--storage_.changeDepth_ > 0) return;
  // Unwinding: whatever stopped the change stops its writing too.
  if (std::uncaught_exceptions() > exceptions_) return;
  storage_.flushPending();
}

Storage::Storage(std::string dataDir) : dir_(std::move(dataDir)) {
  takeLock();
  // Only the one writer may clear up after an interrupted save: the other
  // process's temporaries may be in the middle of being written.
  if (lock_ == Lock::Held) removeStaleTemporaries(dir_);
  prefs_ = std::make_unique<Prefs>(dir_ + "/preferences.txt", writable());
  adoptJournal();
  prefs_->setFlushRoute([this] { return changeDepth_ > 0 || flushPending(); });
}

Storage::Storage(InMemory) : inMemory_(true), lock_(Lock::Held) {
  prefs_ = std::make_unique<Prefs>(Prefs::InMemory{});
  prefs_->setFlushRoute([this] { return changeDepth_ > 0 || flushPending(); });
}

Storage::~Storage() {
  if (lockFd_ >= 0) ::close(lockFd_);  // the lock goes with it
}

void Storage::takeLock() {
  const std::string path = dir_ + "/altura.lock";
  // Without the lock two copies could write the same saves; that is only harmless where
  // nothing can be written at all.
  const auto noLock = [&](const std::string& why) {
    if (::access(dir_.c_str(), W_OK) == 0) {
      lock_ = Lock::Unusable;
      lockProblem_ = why;
      debugLog("storage: " + path + ": " + why + "; nothing will be written");
    } else {
      debugLog("storage: " + path + ": " + why + "; running without the lock (the directory is read-only)");
    }
  };
  lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    const int err = errno;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      noLock("is a symbolic link, not the lock file");
    else if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      noLock("is a directory, not the lock file");
    else
      noLock(std::string("cannot be opened (") + std::strerror(err) + ")");
    return;
  }
  struct stat st {};
  if (::fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(lockFd_);
    lockFd_ = -1;
    noLock("is not a regular file");
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
    lock_ = Lock::Held;
    // Who holds it, for the message the next instance shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(lockFd_, 0) != 0 || ::pwrite(lockFd_, pid.data(), pid.size(), 0) < 0) {
      // Only the message of a second instance is poorer for it.
    }
    return;
  }
  const int err = errno;
  if (err == EWOULDBLOCK) {
    lock_ = Lock::HeldElsewhere;
    char buf[32] = {};
    if (::pread(lockFd_, buf, sizeof buf - 1, 0) > 0) lockOwner_ = std::strtol(buf, nullptr, 10);
    debugLog("storage: another process saves into " + dir_ + "; this one will not write there");
  } else {
    noLock(std::string("cannot be locked (") + std::strerror(err) + ")");
  }
  ::close(lockFd_);
  lockFd_ = -1;
}

RecordRead Storage::loadRecord(const std::string& path, const char* root, const RecordVisit& visit) {
  // What could not be written yet is newer than anything on disk.
  if (auto it = pending_.find(path); it != pending_.end())
    if (readRecordXml(it->second.bytes, root, visit) == RecordRead::Loaded) return RecordRead::Loaded;
  if (inMemory_) {
    const auto it = memory_.find(path);
    return it == memory_.end() ? RecordRead::Missing : readRecordXml(it->second, root, visit);
  }
  RecordLoad load = readRecordFile(path, root, visit, writable());
  if (load.restore && writable()) {
    pending_.try_emplace(path, Pending{*load.restore, false});
    if (changeDepth_ == 0) flushPending();
  }
  return load.read;
}

bool Storage::saveRecord(const std::string& path, const char* root, const RecordVisit& visit) {
  pending_[path] = Pending{writeRecordXml(root, visit), true};
  if (changeDepth_ > 0) return true;  // goes to the disk with the rest of the change
  flushPending();
  return pending_.count(path) == 0;
}

bool Storage::saveFile(const std::string& path, std::string bytes) {
  pending_[path] = Pending{std::move(bytes), true};
  if (changeDepth_ > 0) return true;
  flushPending();
  return pending_.count(path) == 0;
}

void Storage::adoptJournal() {
  const std::string path = journalPath();
  if (!fileExists(path)) return;
  std::optional<std::string> text = readWholeFile(path);
  std::optional<std::vector<JournalEntry>> entries;
  if (text) entries = parseJournal(*text);
  if (!entries) {
    // Written in one atomic step, so only a hand or a broken disk makes it so.
    const bool moved = lock_ == Lock::Held && moveAside(path, ".damaged");
    debugLog("storage: " + path + " is damaged and was not completed" + (moved ? "; kept aside as .damaged" : ""));
    return;
  }
  const std::string prefsName = prefs_->path().substr(prefs_->path().rfind('/') + 1);
  for (auto& entry : *entries) {
    const std::string file = dir_ + "/" + entry.name;
    // What already reached its file needs no second write (and keeps its backup).
    if (readWholeFile(file) == entry.bytes) continue;
    if (entry.name == prefsName)
      prefs_->adopt(entry.bytes);
    else
      pending_[file] = Pending{std::move(entry.bytes), true};
  }
  journalOnDisk_ = true;
  debugLog("storage: completing the change an interrupted save left in " + path);
  if (lock_ == Lock::Held) flushPending();
}

bool Storage::flushPending() {
  if (inMemory_) {
    for (auto& [path, p] : pending_) memory_[path] = std::move(p.bytes);
    pending_.clear();
    prefs_->write();
    return true;
  }
  const bool prefsDue = prefs_->dirty();
  const std::size_t files = pending_.size() + (prefsDue ? 1 : 0);
  if (files == 0 && !journalOnDisk_) return true;
  if (!writable()) {
    if (prefsDue) prefs_->write();  // marks it failed, writes nothing
    return false;
  }
  if (files > 1 || (journalOnDisk_ && files > 0)) {
    // The set as a whole first: from here on a stop leaves the next start a complete
    // description of what the files must become.
    std::vector<JournalEntry> entries;
    const std::string prefix = dir_ + "/";
    bool whole = true;
    for (const auto& [path, p] : pending_) {
      if (path.compare(0, prefix.size(), prefix) != 0 || !isSafeFileStem(path.substr(prefix.size()))) {
        whole = false;  // not a file of this directory: written on its own
        continue;
      }
      entries.push_back({path.substr(prefix.size()), p.bytes});
    }
    if (prefsDue) entries.push_back({prefs_->path().substr(prefs_->path().rfind('/') + 1), prefs_->text()});
    if (!whole) debugLog("storage: a save outside " + dir_ + " is written without the journal");
    if (!writeFileAtomically(journalPath(), journalText(entries), /*keepBackup=*/false)) {
      if (prefsDue) prefs_->write();  // fails too on a disk this full, and says so; else it is in
      if (!pending_.empty())
        debugLog("storage: could not save " + std::to_string(pending_.size()) +
                 " record(s); the game keeps them in memory and tries again at every save");
      return false;
    }
    journalOnDisk_ = true;
  }
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (writeFileAtomically(it->first, it->second.bytes, it->second.keepBackup)) {
      it = pending_.erase(it);
    } else {
      debugLog("storage: could not save " + it->first + " yet; kept in memory, tried again at every save");
      ++it;
    }
  }
  if (prefsDue) prefs_->write();
  if (journalOnDisk_ && pending_.empty() && !prefs_->dirty()) {
    // Every file holds what the journal says: it has done its work.
    if (storage_seam::before(storage_seam::Step::Unlink, journalPath()) == 0 &&
        (::unlink(journalPath().c_str()) == 0 || errno == ENOENT)) {
      journalOnDisk_ = false;
      persistDataChanges();
    }
  }
  // In the browser the page's copy may be what failed; it is asked again at once.
  if (persistFailing()) persistDataChanges();
  return !failing();
}

bool Storage::retryPending() { return flushPending(); }

void Storage::flushPrefsIfDue() {
  if (changeDepth_ == 0 && prefs_->dirty() && !prefs_->flushFailed()) flushPending();
}

bool Storage::failing() const {
  return !pending_.empty() || (prefs_->dirty() && prefs_->flushFailed()) || persistFailing();
}

}  // namespace eng
