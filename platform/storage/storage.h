#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/storage/prefs.h"
#include "platform/storage/record_file.h"

namespace eng {

// Everything the game keeps in its data directory, with one writer at a time.
//
// The directory is locked (flock on "altura.lock") for the life of the store. When
// another process holds the lock the store only reads: nothing is written, moved or
// repaired, so a second instance can never undo what the first one saves.
//
// A save that cannot be written (a read-only or full disk, a name the file system
// refuses) keeps its bytes here: later loads of that record see them, every later
// save tries them again first, and failing() tells the player's screens so.
class Storage {
 public:
  enum class Lock {
    Held,           // this store is the one writer
    HeldElsewhere,  // another process saves here: read-only
    Unavailable,    // no lock could be taken (a read-only directory, say); saves are tried anyway
  };

  explicit Storage(std::string dataDir);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  const std::string& dataDir() const { return dir_; }
  Prefs& prefs() { return *prefs_; }
  Lock lock() const { return lock_; }
  bool writable() const { return lock_ != Lock::HeldElsewhere; }
  // The process that holds the lock, when another one does and says so (0 otherwise).
  long lockOwner() const { return lockOwner_; }

  RecordRead loadRecord(const std::string& path, const char* root, const RecordVisit& visit);
  bool saveRecord(const std::string& path, const char* root, const RecordVisit& visit);

  // Writes what earlier failed to be written, the settings included. True when
  // nothing is left waiting.
  bool retryPending();
  // The settings, if they changed and the last try did not fail since (the engine
  // calls this at the end of every frame).
  void flushPrefsIfDue();
  // Something the game saved is so far only in memory.
  bool failing() const;

 private:
  bool write(const std::string& path, const std::string& bytes, bool keepBackup);
  bool retryPending(const std::string& except);
  void takeLock();

  std::string dir_;
  Lock lock_ = Lock::Unavailable;
  int lockFd_ = -1;
  long lockOwner_ = 0;
  std::unique_ptr<Prefs> prefs_;
  struct Pending {
    std::string bytes;
    bool keepBackup;
  };
  std::map<std::string, Pending> pending_;  // by path
};

}  // namespace eng
