#pragma once
#include <map>
#include <string>

namespace eng {

// The settings store: named 32-bit ints kept in a small text file of sorted
// "key=value" lines. A file that does not read back cleanly is moved aside as
// ".damaged" and the store starts empty, so a bad file never blocks the game.
//
// Keys are non-empty UTF-8 without '=' or control characters (so no newline);
// anything else is refused, since it could not be read back.
//
// Nothing is written until flush(). The engine flushes at the end of every
// frame that changed a value and at quit; the destructor deliberately does not,
// so what reaches the disk never depends on the order of teardown.
class Prefs {
 public:
  explicit Prefs(std::string filePath);

  int getInt(const std::string& key) const;  // 0 when missing
  void setInt(const std::string& key, int value);
  bool hasKey(const std::string& key) const;

  // Writes the store atomically if it changed since the last write. True when
  // written or when there was nothing to write.
  bool flush();
  bool dirty() const { return dirty_; }
  const std::map<std::string, int>& all() const { return values_; }

 private:
  std::string path_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
};

}  // namespace eng
