/*
 * Runs player names through the name check: the first table lists names that pass and the form in
 * which they are kept, the second lists names that are refused and the code that says why.
 */
#include "server/players/names.h"

#include <gtest/gtest.h>

using altura::server::checkName;

TEST(Names, AcceptedAsKept) {
  // Length counts letters, not bytes: the row of twelve accented letters takes 24 bytes in UTF-8,
  // yet passes where seventeen plain letters are refused.
  struct Case {
    const char* in;
    const char* kept;
  } cases[] = {
      {"Ana", "Ana"},
      {"  Ana Júlia  ", "Ana Júlia"},
      {"João_2009", "João_2009"},
      {"x.y-z", "x.y-z"},
      {"ÇÃÕÉÍÓÚÂÊÔÀü", "ÇÃÕÉÍÓÚÂÊÔÀü"},
      {"Łukasz", "Łukasz"},
      {"Sixteen chars ok", "Sixteen chars ok"},
      {"Class Master", "Class Master"},  // an insult hidden inside a word is not one
      {"Computador", "Computador"},
  };
  for (auto& c : cases) {
    auto r = checkName(c.in);
    EXPECT_TRUE(r.ok) << c.in << ": " << r.message;
    EXPECT_EQ(r.name, c.kept);
  }
}

TEST(Names, RefusedWithTheReason) {
  struct Case {
    // A std::string, unlike the first table, so the row with a zero byte keeps all five of its
    // bytes and does not end at "nul".
    std::string in;
    const char* code;
  } cases[] = {
      {"", "name_length"},
      {"ab", "name_length"},
      {"   ab   ", "name_length"},
      {"bang!", "name_characters"},
      {"seventeen letters", "name_length"},
      {"two  spaces", "name_characters"},
      {"tab\there", "name_characters"},
      {"new\nline", "name_characters"},
      {"<script>", "name_characters"},
      {"Robert'); DROP", "name_characters"},
      {"emoji 😀", "name_characters"},
      {"1234", "name_characters"},  // no letter
      {"___", "name_characters"},
      {std::string("nul\0x", 5), "name_characters"},
      {"\xc3\x28 bad", "name_characters"},           // broken UTF-8
      {"\xc0\xaf overlong", "name_characters"},      // overlong '/'
      {"\xed\xa0\x80 surrogate", "name_characters"},
      {"F.u.c.k", "name_word"},
      {"FuCk3r", "name_word"},
      {"sh1tty", "name_word"},
      {"Puta", "name_word"},
      {"Admin", "name_word"},
      {"ádmín", "name_word"},
      {"altura", "name_word"},
      {"caralho123", "name_word"},
  };
  for (auto& c : cases) {
    auto r = checkName(c.in);
    EXPECT_FALSE(r.ok) << c.in;
    // Outer spaces go before the length is measured: "   ab   " has eight characters but is
    // refused as two.
    EXPECT_EQ(r.code, c.code) << c.in;
    EXPECT_FALSE(r.message.empty());
  }
}
