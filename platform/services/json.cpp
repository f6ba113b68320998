/*
 * Reads JSON text into a tree of Values by recursive descent, and quotes strings for writing. One
 * cursor moves forward through the text; the first error returns false through every level, and
 * parse() then drops the half-built tree. Numbers are checked for form but kept as their text, and
 * the accessors convert them only when asked, so a 64-bit integer loses no digits on the way
 * through a double.
 */
#include "platform/services/json.h"

#include <charconv>

namespace eng::json {
namespace {

// Bounds the recursion, so deeply nested input fails instead of using up the stack. The outermost
// value has depth 0, so 33 levels pass and a 34th is refused.
constexpr int kMaxDepth = 32;

struct Reader {
  std::string_view s;
  std::size_t i = 0;

  void space() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  }
  // Skips white space first, and that stays skipped even when `c` isn't there.
  bool eat(char c) {
    space();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // Moves the cursor only on a match. What follows the word isn't looked at: in "truex" the x is
  // left for the caller, which finds no comma, bracket or end there and fails.
  bool word(std::string_view w) {
    if (s.substr(i, w.size()) != w) return false;
    i += w.size();
    return true;
  }

  // Expects a code point up to 0x10FFFF that is no surrogate, which string() sees to. U+20AC takes
  // the three-byte branch and gives E2 82 AC.
  static void utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool hex4(std::uint32_t& v) {
    if (i + 4 > s.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s[i++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }

  bool string(std::string& out) {
    if (i >= s.size() || s[i] != '"') return false;
    ++i;
    while (i < s.size()) {
      const char c = s[i++];
      if (c == '"') return true;
      // Without the cast, a signed char would make bytes from 0x80 up negative, and UTF-8 text
      // would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i >= s.size()) return false;
      switch (s[i++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {  // a surrogate pair
            std::uint32_t low = 0;
            if (!word("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return false;
          }
          utf8(out, cp);
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  bool number(std::string& out) {
    const std::size_t start = i;
    if (i < s.size() && s[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // `digits` lies after the sign, so "0" and "-0" pass while "01" and "-01" fail.
    if (i == digits || (s[digits] == '0' && i - digits > 1)) return false;
    if (i < s.size() && s[i] == '.') {
      const std::size_t f = ++i;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      if (i == f) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      const std::size_t e = i;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      if (i == e) return false;
    }
    out.assign(s.substr(start, i - start));
    return true;
  }

  bool value(Value& v, int depth) {
    if (depth > kMaxDepth) return false;
    space();
    if (i >= s.size()) return false;
    const char c = s[i];
    if (c == '{') {
      ++i;
      v.kind = Value::Kind::Object;
      if (eat('}')) return true;
      // A comma must be followed by another member, so {"a":1,} fails at the missing key; in an
      // array the missing item fails in number().
      do {
        space();
        std::string key;
        if (!string(key) || !eat(':')) return false;
        Value member;
        if (!value(member, depth + 1)) return false;
        v.members.emplace_back(std::move(key), std::move(member));
      } while (eat(','));
      return eat('}');
    }
    if (c == '[') {
      ++i;
      v.kind = Value::Kind::Array;
      if (eat(']')) return true;
      do {
        Value item;
        if (!value(item, depth + 1)) return false;
        v.items.push_back(std::move(item));
      } while (eat(','));
      return eat(']');
    }
    if (c == '"') {
      v.kind = Value::Kind::String;
      return string(v.text);
    }
    if (word("true")) {
      v.kind = Value::Kind::Bool;
      v.flag = true;
      return true;
    }
    if (word("false")) {
      v.kind = Value::Kind::Bool;
      return true;
    }
    // Nothing is set here: null keeps the kind a new Value starts with.
    if (word("null")) return true;
    // Whatever is left must be a number, so a stray letter fails there for want of digits.
    v.kind = Value::Kind::Number;
    return number(v.text);
  }
};

bool wholeNumber(const std::string& t) {
  return !t.empty() && t.find_first_of(".eE") == std::string::npos;
}

}  // namespace

// With duplicate keys the last one wins. The pointer leads into this Value's own members, so it
// lasts only while they are unchanged; null when the key is absent.
const Value* Value::get(std::string_view key) const {
  const Value* found = nullptr;
  for (const auto& [k, v] : members)
    if (k == key) found = &v;
  return found;
}

// Goes by how the number is written: "1.0" and "1e3" give nothing although they are whole. A
// number beyond 64 bits gives nothing either, rather than a clamped value.
std::optional<std::int64_t> Value::integer() const {
  if (kind != Kind::Number || !wholeNumber(text)) return std::nullopt;
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Takes a string of digits as well, so both 42 and "42" give 42.
std::optional<std::uint64_t> Value::unsignedInteger() const {
  const std::string* t = kind == Kind::Number && wholeNumber(text) ? &text : kind == Kind::String ? &text : nullptr;
  if (!t || t->empty() || (*t)[0] == '-') return std::nullopt;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), v);
  // from_chars stops quietly at the first character it can't use, so "12x" is caught only by
  // comparing the end.
  if (ec != std::errc() || end != t->data() + t->size()) return std::nullopt;
  return v;
}

// An empty result can mean an empty string as well as a value of another kind.
std::string Value::word() const {
  if (kind == Kind::String) return text;
  if (kind == Kind::Number && wholeNumber(text)) return text;
  return {};
}

std::optional<Value> parse(std::string_view text) {
  Reader r{text};
  Value v;
  if (!r.value(v, 0)) return std::nullopt;
  r.space();
  // Only white space may follow the value, so "1 2" is refused.
  if (r.i != text.size()) return std::nullopt;
  return v;
}

std::string quote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + '"';
}

}  // namespace eng::json
