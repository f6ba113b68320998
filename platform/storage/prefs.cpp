#include "platform/storage/prefs.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace eng {
namespace {

static_assert(sizeof(int) == 4, "stored values are 32-bit");

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i - 1 < len) return false;
    for (size_t k = 1; k <= len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < lo || b > hi) return false;
      lo = 0x80;
      hi = 0xBF;
    }
    i += len + 1;
  }
  return true;
}

constexpr std::string_view kBlank = " \t";

std::string_view trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

// Blanks around a key would be trimmed away when it is read back.
bool isValidKey(std::string_view key) {
  if (key.empty() || !isUtf8(key) || trimmed(key).size() != key.size()) return false;
  for (unsigned char c : key) {
    if (c == '=' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<int> parseValue(std::string_view text) {
  // from_chars takes a '-' but not a '+'.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What a line of the file says, or why it says nothing the store can use.
struct Line {
  std::string key;
  int value = 0;
  const char* fault = nullptr;
};

Line readLine(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {"", 0, "no '='"};
  std::string_view key = trimmed(line.substr(0, eq));
  if (!isValidKey(key)) return {"", 0, "not a key"};
  std::optional<int> value = parseValue(trimmed(line.substr(eq + 1)));
  if (!value) return {"", 0, "the value is not a 32-bit int"};
  return {std::string(key), *value, nullptr};
}

// A line as the log shows it: short, and without bytes that would garble a terminal.
std::string shown(std::string_view line) {
  std::string out;
  for (unsigned char c : line.substr(0, 60)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  if (line.size() > 60) out += "...";
  return out;
}

// Every line that reads, and how many did not (each one logged).
std::map<std::string, int> parseStore(std::string_view text, const std::string& path, int& dropped) {
  std::map<std::string, int> values;
  // A byte-order mark is what some editors put before the first line.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  int number = 0;
  while (!text.empty()) {
    ++number;
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Tolerate a file that passed through an editor that saves CRLF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (trimmed(line).empty()) continue;
    Line read = readLine(line);
    if (read.fault) {
      ++dropped;
      debugLog("prefs: " + path + " line " + std::to_string(number) + " dropped (" + read.fault + "): \"" +
               shown(line) + "\"");
      continue;
    }
    values[std::move(read.key)] = read.value;
  }
  return values;
}

}  // namespace

Prefs::Prefs(std::string filePath, bool writable) : path_(std::move(filePath)), writable_(writable) {
  if (!fileExists(path_)) return;
  std::optional<std::string> bytes = readWholeFile(path_);
  if (!bytes) {
    // Not a file the store can read at all (a directory, a FIFO, a huge file...):
    // out of the way, kept for a human to look at; the next flush writes a fresh one.
    const bool moved = writable_ && moveAside(path_, ".damaged");
    debugLog("prefs: " + path_ + " cannot be read; starting empty" +
             (moved ? " (kept aside as .damaged)" : " (left where it is)"));
    return;
  }
  int dropped = 0;
  values_ = parseStore(*bytes, path_, dropped);
  if (dropped == 0) return;
  // The file as it was stays beside the clean one the next flush writes.
  const bool kept = writable_ && copyAside(path_, ".damaged");
  debugLog("prefs: kept " + std::to_string(values_.size()) + " settings of " + path_ + ", dropped " +
           std::to_string(dropped) + " unreadable line(s)" + (kept ? "; the file as it was is kept as .damaged" : ""));
  dirty_ = true;
}

int Prefs::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
  if (!isValidKey(key)) {
    debugLog("prefs: refused a key that is empty, not UTF-8, has blanks around it, or holds '=' or a control character");
    return;
  }
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_ = true;
  failed_ = false;  // a new value is worth another try
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string Prefs::text() const {
  std::string text;
  for (const auto& [key, value] : values_) {
    text += key;
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  return text;
}

void Prefs::adopt(std::string_view text) {
  int dropped = 0;
  values_ = parseStore(text, path_, dropped);
  dirty_ = true;
  failed_ = false;
}

bool Prefs::flush() {
  if (route_) return route_();
  return write();
}

bool Prefs::write() {
  if (!dirty_) return true;
  if (inMemory_) {
    dirty_ = false;
    return true;
  }
  if (!writable_) {
    failed_ = true;
    return false;
  }
  if (!writeFileAtomically(path_, text(), /*keepBackup=*/false)) {
    if (!failed_) debugLog("prefs: could not write " + path_ + "; the settings stay in memory and are tried again");
    failed_ = true;
    return false;
  }
  if (failed_) debugLog("prefs: " + path_ + " written after all");
  dirty_ = false;
  failed_ = false;
  return true;
}

}  // namespace eng
