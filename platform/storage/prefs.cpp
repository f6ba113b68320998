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

bool isValidKey(std::string_view key) {
  if (key.empty() || !isUtf8(key)) return false;
  for (unsigned char c : key) {
    if (c == '=' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::optional<int> parseValue(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::map<std::string, int>> parseStore(std::string_view text) {
  std::map<std::string, int> values;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Tolerate a file that passed through an editor that saves CRLF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = line.substr(0, eq);
    std::optional<int> value = parseValue(line.substr(eq + 1));
    if (!isValidKey(key) || !value) return std::nullopt;
    values[std::string(key)] = *value;
  }
  return values;
}

}  // namespace

Prefs::Prefs(std::string filePath) : path_(std::move(filePath)) {
  if (!fileExists(path_)) return;
  std::optional<std::string> bytes = readWholeFile(path_);
  std::optional<std::map<std::string, int>> parsed;
  if (bytes) parsed = parseStore(*bytes);
  if (parsed) {
    values_ = std::move(*parsed);
    return;
  }
  // Kept for a human to look at; the next flush writes a fresh file.
  bool moved = moveAside(path_, ".damaged");
  debugLog("prefs: " + path_ + " is damaged; starting empty" +
           (moved ? " (kept aside as .damaged)" : " (could not move it aside)"));
}

int Prefs::getInt(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
  if (!isValidKey(key)) {
    debugLog("prefs: refused a key that is empty, not UTF-8, or holds '=' or a control character");
    return;
  }
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool Prefs::flush() {
  if (!dirty_) return true;
  std::string text;
  for (const auto& [key, value] : values_) {
    text += key;
    text += '=';
    text += std::to_string(value);
    text += '\n';
  }
  if (!writeFileAtomically(path_, text, /*keepBackup=*/false)) {
    debugLog("prefs: could not write " + path_ + "; the change stays pending");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace eng
