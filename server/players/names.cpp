/*
 * Decides whether a display name is acceptable and returns it in the form to keep. The bytes are
 * decoded to code points, trimmed, and checked for length and characters; a folded copy is then
 * compared with the two word lists. The first check that fails sets the code and message and ends
 * the work. The folded text serves only the comparison: the name returned keeps its case and
 * accents. The order matters, as later steps rely on what earlier ones have ruled out.
 */
#include "server/players/names.h"

#include <array>
#include <vector>

namespace altura::server {

namespace {

// Decodes UTF-8 strictly: overlong forms, surrogates and stray bytes are refused.
bool decode(std::string_view s, std::vector<char32_t>& out) {
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    // A length of 0 marks a byte that cannot start a character, such as a stray 0x80. The second
    // test refuses a sequence cut off by the end of the text, before the loop below reads past it.
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return false;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc >> 6) != 0x2) return false;
      // Each following byte adds six bits: for 0xC3 0xA9, 3 shifted left by six plus 0x29 gives
      // 0xE9, an 'é'.
      cp = (cp << 6) | (cc & 0x3f);
    }
    static constexpr char32_t kMinOf[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMinOf holds the smallest code point that needs each length. 0xC0 0xAF decodes to 0x2F,
    // below 0x80, so this overlong '/' is refused.
    if (cp < kMinOf[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return true;
}

// The plain letter an accented Latin letter is spelt with, 0 for anything else.
char baseLetter(char32_t c) {
  // checkName also uses a non-zero result as its test for a letter, so adding a character here
  // allows it in names.
  if (c < 0x80) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<char>(c);
    return 0;
  }
  // Latin-1 letters, U+00C0..U+00FF (× and ÷ are not letters).
  static const char* kLatin1 = "aaaaaaeceeeeiiiidnooooo*ouuuuyts" "aaaaaaeceeeeiiiidnooooo*ouuuuyty";
  if (c >= 0xc0 && c <= 0xff) {
    char b = kLatin1[c - 0xc0];
    return b == '*' ? 0 : b;
  }
  // Latin Extended-A, U+0100..U+017F, in pairs of capital and small.
  static const char* kExtA =
      "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
  // The offset indexes the string directly, so it must hold one letter for each of the 128 code
  // points, in order.
  if (c >= 0x100 && c <= 0x17f) return kExtA[c - 0x100];
  return 0;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Digits and signs spelt for letters in insults.
char leet(char32_t c) {
  switch (c) {
    case '0': return 'o';
    case '1': return 'i';
    case '3': return 'e';
    case '4': return 'a';
    case '5': return 's';
    case '7': return 't';
    case '8': return 'b';
    default: return 0;
  }
}

// Found anywhere in the name once spaces and signs are gone.
constexpr std::array kStems = {
    "fuck", "shit", "cunt", "nigger", "nigga", "faggot", "bitch", "whore", "hitler", "nazi", "pedo",
    "caralho", "buceta", "arromba", "xoxota", "piroca", "cuzao", "boquete", "putaria", "vagabunda",
};
// Found only as a whole word (they hide inside harmless words otherwise).
constexpr std::array kWords = {
    "ass", "dick", "cock", "rape", "porn", "sex", "fag", "cum", "puta", "puto", "merda", "foda",
    "porra", "cu", "viado", "fdp", "vsf", "pqp", "bosta", "pau", "rola", "admin", "administrator",
    "moderator", "mod", "staff", "support", "system", "server", "altura", "official", "oficial",
};

}  // namespace

NameCheck checkName(std::string_view utf8) {
  NameCheck r;
  std::vector<char32_t> cps;
  if (!decode(utf8, cps)) {
    r.code = "name_characters";
    r.message = "the name is not valid UTF-8 text";
    return r;
  }
  while (!cps.empty() && cps.back() == ' ') cps.pop_back();
  std::size_t lead = 0;
  while (lead < cps.size() && cps[lead] == ' ') ++lead;
  cps.erase(cps.begin(), cps.begin() + static_cast<std::ptrdiff_t>(lead));

  // Length is counted in code points after trimming: "João" is 4 although it takes 5 bytes. A name
  // of spaces alone is empty by now and fails here.
  if (static_cast<int>(cps.size()) < kNameMin || static_cast<int>(cps.size()) > kNameMax) {
    r.code = "name_length";
    r.message = "a name has " + std::to_string(kNameMin) + " to " + std::to_string(kNameMax) + " characters";
    return r;
  }
  bool letter = false;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    // Reading cps[i - 1] needs the trimming above: the first character is never a space, so i is
    // at least 1 when it is reached.
    bool ok = baseLetter(c) || isDigit(c) || c == '_' || c == '-' || c == '.' || (c == ' ' && cps[i - 1] != ' ');
    if (!ok) {
      r.code = "name_characters";
      r.message = "a name has letters, digits, single spaces, '_', '-' and '.' only";
      return r;
    }
    letter = letter || baseLetter(c);
  }
  if (!letter) {
    r.code = "name_characters";
    r.message = "a name has at least one letter";
    return r;
  }

  // The name folded to plain small letters: once with the separators as word breaks, once
  // run together.
  std::string words, joined;
  // "B0b-Mod" becomes "bob mod" in words and "bobmod" in joined. Characters with no letter,
  // including digits leet does not map, break words but vanish from joined.
  for (char32_t c : cps) {
    char b = baseLetter(c);
    if (!b) b = leet(c);
    if (b) {
      words += b;
      joined += b;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  bool bad = false;
  // Searching the joined text finds a stem even when signs split it, as in "hit_ler".
  for (const char* stem : kStems) bad = bad || joined.find(stem) != std::string::npos;
  std::size_t start = 0;
  // Words are compared whole, so "mod" is refused but "model" is not. A trailing space in words
  // gives one empty word, which matches nothing, and start then passes the size and ends the loop.
  while (!bad && start <= words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string::npos) end = words.size();
    std::string_view w(words.data() + start, end - start);
    for (const char* word : kWords) bad = bad || w == word;
    start = end + 1;
  }
  if (bad) {
    r.code = "name_word";
    r.message = "that name is not allowed; please choose another";
    return r;
  }
  std::string kept;
  // Writes the code points back as UTF-8: 0xE9 becomes 0xC3 0xA9. There is no four-byte form
  // because the character check lets nothing above U+017F through.
  for (char32_t c : cps) {
    if (c < 0x80) {
      kept += static_cast<char>(c);
    } else if (c < 0x800) {
      kept += static_cast<char>(0xc0 | (c >> 6));
      kept += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      kept += static_cast<char>(0xe0 | (c >> 12));
      kept += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      kept += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  r.ok = true;
  r.name = kept;
  return r;
}

}  // namespace altura::server
