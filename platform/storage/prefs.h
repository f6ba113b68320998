#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// The settings store: named 32-bit ints kept in a small text file of sorted
// "key=value" lines. Reading takes every line that reads (spaces around the '='
// and a byte-order mark are fine); lines that do not are logged and dropped, and
// the file as it was is kept beside the clean one as ".damaged". A file that
// cannot be read at all is moved aside and the store starts empty, so a bad file
// never blocks the game nor costs the settings it still holds.
//
// Keys are non-empty UTF-8 without '=' or control characters (so no newline);
// anything else is refused, since it could not be read back.
//
// Nothing is written until flush(). The engine flushes at the end of every
// frame that changed a value and at quit; the destructor deliberately does not,
// so what reaches the disk never depends on the order of teardown.
class Prefs {
 public:
  // A store that is not writable (another process owns the data directory) reads
  // but never touches the disk.
  explicit Prefs(std::string filePath, bool writable = true);
  // Kept in memory only: flush() has nothing to write and always succeeds.
  struct InMemory {};
  explicit Prefs(InMemory) : inMemory_(true) {}

  int getInt(const std::string& key) const;  // 0 when missing
  void setInt(const std::string& key, int value);
  bool hasKey(const std::string& key) const;

  // Writes the store atomically if it changed since the last write. True when
  // written or when there was nothing to write; after a failure the values stay
  // in memory and dirty for the next try.
  bool flush();
  bool dirty() const { return dirty_; }

  // For the store that owns the settings: flush() then goes through `route`, so the
  // settings can be written together with records; the route writes with write().
  void setFlushRoute(std::function<bool()> route) { route_ = std::move(route); }
  bool write();
  // The file's bytes as write() would put them.
  std::string text() const;
  const std::string& path() const { return path_; }
  // Takes the values of `text` (a file's bytes) in place of the current ones, as a
  // change still to be written.
  void adopt(std::string_view text);
  // Whether write() has a chance (the store may write at all).
  bool writable() const { return writable_; }
  // The last write failed and nothing has changed since.
  bool flushFailed() const { return failed_; }
  const std::map<std::string, int>& all() const { return values_; }

 private:
  std::string path_;
  bool inMemory_ = false;
  std::map<std::string, int> values_;
  bool writable_ = true;
  bool dirty_ = false;
  bool failed_ = false;
  std::function<bool()> route_;
};

}  // namespace eng
