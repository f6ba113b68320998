/*
 * Parses text shaped like server answers, a list of malformed inputs and a quoted name, checking
 * that values come back exactly and that anything other than one complete value gives no result.
 */
#include "platform/services/json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, ReadsWhatTheServerSends) {
  auto v = eng::json::parse(R"( {"rows":[{"rank":1,"player":17,"name":null,"height":812,"date":"2026-12-25T10:23:30Z",
      "replay":55,"ok":true}],"seed":18446744073709551615,"neg":-3,"f":1.5e3,"s":"a\"b\\c\u00e9\ud83d\ude00\n"} )");
  ASSERT_TRUE(v);
  const eng::json::Value& row = v->get("rows")->items.at(0);
  EXPECT_EQ(row.get("rank")->integer(), 1);
  EXPECT_EQ(row.get("player")->word(), "17");
  EXPECT_EQ(row.get("name")->word(), "");
  EXPECT_EQ(row.get("replay")->word(), "55");
  EXPECT_TRUE(row.get("ok")->flag);
  // This is 2^64 - 1, the largest unsigned 64-bit number; the signed range ends at 2^63 - 1.
  EXPECT_EQ(v->get("seed")->unsignedInteger(), 18446744073709551615ull);
  EXPECT_FALSE(v->get("seed")->integer());  // does not fit
  EXPECT_EQ(v->get("neg")->integer(), -3);
  EXPECT_FALSE(v->get("f")->integer());
  EXPECT_EQ(v->get("s")->word(), "a\"b\\c\xc3\xa9\xf0\x9f\x98\x80\n");
  EXPECT_EQ(v->get("missing"), nullptr);
}

TEST(Json, RefusesWhatIsNotOneValue) {
  const char* bad[] = {"", "<html>", "{", "{\"a\":}", "{\"a\":1,}", "[1,]", "01", "1.", "-", "\"\\x\"", "\"a",
                       "\"\x01\"", "{} {}", "tru", "\"\\ud800\"", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"};
  for (const char* b : bad) EXPECT_FALSE(eng::json::parse(b)) << b;
}

TEST(Json, QuotesNamesSoTheyReadBack) {
  // Holds quotes, a backslash, a newline, a control character and UTF-8, which must survive
  // quoting and parsing.
  const std::string name = "Ana \"A\" \\ \n\x01 Lú";
  auto v = eng::json::parse("{\"name\":" + eng::json::quote(name) + "}");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->get("name")->word(), name);
}

}  // namespace
