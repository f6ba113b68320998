#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The little JSON the game server speaks: read into a tree of values, and strings quoted
// for the few bodies the game sends. Small on purpose (the browser downloads every byte).
namespace eng::json {

struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool flag = false;
  std::string text;  // a string's text, or a number as written
  std::vector<Value> items;
  std::vector<std::pair<std::string, Value>> members;

  bool isObject() const { return kind == Kind::Object; }
  bool isArray() const { return kind == Kind::Array; }
  // A member of an object (the last one of that name), or null.
  const Value* get(std::string_view key) const;
  // A whole number that fits, from a number written without fraction or exponent.
  std::optional<std::int64_t> integer() const;
  std::optional<std::uint64_t> unsignedInteger() const;
  // A string's text, or a whole number's digits; "" for anything else.
  std::string word() const;
};

// Nothing (not an error message: the caller says what it expected) when the text is not
// one JSON value, nests deeper than 32, or carries text after the value.
std::optional<Value> parse(std::string_view text);

// `s` as a JSON string, quotes included.
std::string quote(std::string_view s);

}  // namespace eng::json
