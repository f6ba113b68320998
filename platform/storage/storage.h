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
//
// Saves that belong together (a purchase: the wallet and what was bought) are made
// inside one Change and reach the disk as one: the whole set is first written to
// "altura.journal" in one atomic step, then each file, then the journal goes. A stop
// at any instant leaves either none of the set on disk or the journal, which the next
// start (the one writer) completes before anything is read. Whenever more than one
// file waits to be written, retries go through the journal the same way.
class Storage {
 public:
  // While one lives, the saves made and the settings changed join one change of the
  // stored state, written when the outermost one ends. A stop in the middle (an
  // exception on its way through) writes nothing more, as a kill would.
  class Change {
   public:
    explicit Change(Storage& storage);
    ~Change() noexcept(false);
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

   private:
    Storage& storage_;
    int exceptions_;
  };

  enum class Lock {
    Held,           // this store is the one writer
    HeldElsewhere,  // another process saves here: read-only
    Unavailable,    // no lock could be taken in a directory the game cannot write to anyway; saves are tried
    Unusable,       // something at "altura.lock" cannot be locked (a link, a directory) though the
                    // directory could be written to: two copies could write the same saves, so none here
  };

  explicit Storage(std::string dataDir);
  // A store in memory only: nothing is read from or written to any disk, saves always
  // go in (a replay being checked, a server's simulation; several may run at once).
  struct InMemory {};
  explicit Storage(InMemory);
  bool inMemory() const { return inMemory_; }
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  const std::string& dataDir() const { return dir_; }
  Prefs& prefs() { return *prefs_; }
  Lock lock() const { return lock_; }
  bool writable() const { return lock_ != Lock::HeldElsewhere && lock_ != Lock::Unusable; }
  // Why the lock is unusable, for the message that says so (empty otherwise).
  const std::string& lockProblem() const { return lockProblem_; }
  // The process that holds the lock, when another one does and says so (0 otherwise).
  long lockOwner() const { return lockOwner_; }

  RecordRead loadRecord(const std::string& path, const char* root, const RecordVisit& visit);
  bool saveRecord(const std::string& path, const char* root, const RecordVisit& visit);
  // A file of the game's that is not a record (the local leaderboard's list), saved the
  // same way: a backup kept, a refused write kept in memory and tried again.
  bool saveFile(const std::string& path, std::string bytes);

  // Writes what earlier failed to be written, the settings included (through the
  // journal when that is more than one file). True when nothing is left waiting.
  bool retryPending();
  // The settings, if they changed and the last try did not fail since (the engine
  // calls this at the end of every frame).
  void flushPrefsIfDue();
  // Something the game saved is so far only in memory.
  bool failing() const;

 private:
  // Writes everything waiting (the settings too, when changed), through the journal
  // when that is more than one file or a journal is already on disk.
  bool flushPending();
  bool flushPrefs();
  void takeLock();
  std::string journalPath() const { return dir_ + "/" + kJournalName; }
  // Takes in what an interrupted change left: its files wait to be written (the one
  // writer writes them at once) and read as the newest state meanwhile.
  void adoptJournal();

 public:
  static constexpr const char* kJournalName = "altura.journal";

 private:

  std::string dir_;
  bool inMemory_ = false;
  std::map<std::string, std::string> memory_;  // in memory: the saved bytes by path
  Lock lock_ = Lock::Unavailable;
  int lockFd_ = -1;
  long lockOwner_ = 0;
  std::string lockProblem_;
  std::unique_ptr<Prefs> prefs_;
  struct Pending {
    std::string bytes;
    bool keepBackup;
  };
  std::map<std::string, Pending> pending_;  // by path: not yet on disk, newest first
  int changeDepth_ = 0;
  bool journalOnDisk_ = false;
};

}  // namespace eng
