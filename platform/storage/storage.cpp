#include "platform/storage/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace eng {

Storage::Storage(std::string dataDir) : dir_(std::move(dataDir)) {
  takeLock();
  // Only the one writer may clear up after an interrupted save: the other
  // process's temporaries may be in the middle of being written.
  if (lock_ == Lock::Held) removeStaleTemporaries(dir_);
  prefs_ = std::make_unique<Prefs>(dir_ + "/preferences.txt", writable());
}

Storage::~Storage() {
  if (lockFd_ >= 0) ::close(lockFd_);  // the lock goes with it
}

void Storage::takeLock() {
  const std::string path = dir_ + "/altura.lock";
  lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    debugLog("storage: cannot open " + path + " (" + std::strerror(errno) + "); running without the lock");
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
    debugLog("storage: cannot lock " + path + " (" + std::strerror(err) + "); running without the lock");
  }
  ::close(lockFd_);
  lockFd_ = -1;
}

RecordRead Storage::loadRecord(const std::string& path, const char* root, const RecordVisit& visit) {
  // What could not be written yet is newer than anything on disk.
  if (auto it = pending_.find(path); it != pending_.end())
    if (readRecordXml(it->second.bytes, root, visit) == RecordRead::Loaded) return RecordRead::Loaded;
  RecordLoad load = readRecordFile(path, root, visit, writable());
  if (load.restore && writable()) write(path, *load.restore, /*keepBackup=*/false);
  return load.read;
}

bool Storage::saveRecord(const std::string& path, const char* root, const RecordVisit& visit) {
  retryPending(path);  // this record's own older bytes are about to be replaced anyway
  return write(path, writeRecordXml(root, visit), /*keepBackup=*/true);
}

bool Storage::write(const std::string& path, const std::string& bytes, bool keepBackup) {
  if (writable() && writeFileAtomically(path, bytes, keepBackup)) {
    if (pending_.erase(path)) debugLog("storage: " + path + " saved after all");
    return true;
  }
  auto [it, first] = pending_.try_emplace(path, Pending{bytes, keepBackup});
  if (!first) it->second = Pending{bytes, keepBackup || it->second.keepBackup};
  if (first)
    debugLog("storage: could not save " + path + (writable() ? "" : " (another process owns the directory)") +
             "; the game keeps it in memory and tries again at every save");
  return false;
}

bool Storage::retryPending() { return retryPending(""); }

bool Storage::retryPending(const std::string& except) {
  if (writable()) {
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->first == except || !writeFileAtomically(it->first, it->second.bytes, it->second.keepBackup)) {
        ++it;
        continue;
      }
      debugLog("storage: " + it->first + " saved after all");
      it = pending_.erase(it);
    }
  }
  if (prefs_->dirty()) prefs_->flush();
  return !failing();
}

void Storage::flushPrefsIfDue() {
  if (prefs_->dirty() && !prefs_->flushFailed()) prefs_->flush();
}

bool Storage::failing() const { return !pending_.empty() || (prefs_->dirty() && prefs_->flushFailed()); }

}  // namespace eng
