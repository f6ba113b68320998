// Display names: what a player may call themselves on the boards.
#pragma once

#include <string>
#include <string_view>

namespace altura::server {

struct NameCheck {
  bool ok = false;
  std::string name;     // the name as kept (spaces at the ends trimmed)
  std::string code;     // why not: "name_length", "name_characters", "name_word"
  std::string message;
};

inline constexpr int kNameMin = 3;
inline constexpr int kNameMax = 16;

// 3 to 16 characters: letters (Latin, with the accents of Portuguese and its neighbours),
// digits, single spaces between words, '_', '-', '.'; at least one letter; not a word of the
// small list of insults and reserved names, however spelt (case, accents, 0 for o, ...).
NameCheck checkName(std::string_view utf8);

}  // namespace altura::server
