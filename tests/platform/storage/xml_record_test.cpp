/*
 * Checks the XML writer and reader for records on strings alone, without files. The writer's text
 * is pinned exactly, and the reader is given both that text and hand-written documents. Reading is
 * all or nothing: Loaded replaces the whole record, with absent fields becoming none or 0, and
 * Damaged leaves it as it was. Records prefilled by untouchedMarker make a forgotten reset or a
 * partial write visible.
 */
#include "platform/storage/xml_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/storage/sample_record.h"

namespace {

// Holds an empty array (unlocked) beside an unset field (note): the first is written as an empty
// element, the second is left out altogether.
SampleRecord sample() {
  SampleRecord r;
  r.saveName = "Save01";
  r.topScore = 57;
  r.coins = -12;
  r.perso = std::vector<int>{2, 0, 5};
  r.unlocked = std::vector<int>{};
  return r;
}

TEST(RecordXml, WritesTheExactLayout) {
  SampleRecord r = sample();
  EXPECT_EQ(eng::writeRecordXml(r),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<SaveData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <saveName>Save01</saveName>\n"
            "  <TopScoreS>57</TopScoreS>\n"
            "  <Coins>-12</Coins>\n"
            "  <PersoSave>\n"
            "    <int>2</int>\n"
            "    <int>0</int>\n"
            "    <int>5</int>\n"
            "  </PersoSave>\n"
            "  <Unlocked />\n"
            "</SaveData>\n");
}

TEST(RecordXml, EmptyStringIsAnEmptyElementAndStaysDistinctFromNone) {
  SampleRecord r;
  r.saveName = "";
  std::string xml = eng::writeRecordXml(r);
  EXPECT_NE(xml.find("\n  <saveName />\n"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Note"), std::string::npos) << xml;

  // The marker has a note, so reading must reset it to none and not just skip the absent element.
  SampleRecord back = untouchedMarker();
  ASSERT_EQ(eng::readRecordXml(xml, back), eng::RecordRead::Loaded);
  EXPECT_EQ(back.saveName, std::optional<std::string>(""));
  EXPECT_EQ(back.note, std::nullopt);
}

TEST(RecordXml, EscapesMarkupInText) {
  SampleRecord r;
  r.saveName = "a&b<c>\"'";
  std::string xml = eng::writeRecordXml(r);
  // The match stops before the two quote characters, so it does not fix how they are written; the
  // round trip below covers them.
  EXPECT_NE(xml.find("<saveName>a&amp;b&lt;c&gt;"), std::string::npos) << xml;

  SampleRecord back;
  ASSERT_EQ(eng::readRecordXml(xml, back), eng::RecordRead::Loaded);
  EXPECT_EQ(back, r);
}

TEST(RecordXml, RoundTripsEveryKindOfField) {
  SampleRecord r;
  // Outer blanks, a line break and non-ASCII letters all have to survive.
  r.saveName = "  Élan 跳\nline two ";
  r.topScore = INT_MAX;
  r.coins = INT_MIN;
  r.perso = std::vector<int>{-1, 0, 1, INT_MIN, INT_MAX};
  r.unlocked = std::vector<int>{};
  // Text made only of blanks is still a value, which an XML reader that discards blank text would
  // lose.
  r.note = "   ";

  SampleRecord back = untouchedMarker();
  ASSERT_EQ(eng::readRecordXml(eng::writeRecordXml(r), back), eng::RecordRead::Loaded);
  EXPECT_EQ(back, r);
}

TEST(RecordXml, ReadsForeignLayoutAndFillsMissingFieldsWithEmpty) {
  // A UTF-8 BOM, CRLF line ends, tabs, an unknown element, no Coins, no Note.
  const std::string xml =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
      "<SaveData>\r\n"
      "\t<Future attr=\"1\"><deep>x</deep></Future>\r\n"
      "\t<saveName>Old Save</saveName>\r\n"
      "\t<TopScoreS>\r\n\t\t-31 \r\n\t</TopScoreS>\r\n"
      "\t<PersoSave><int>7</int>   <int> 8 </int></PersoSave>\r\n"
      "</SaveData>\r\n";

  SampleRecord back = untouchedMarker();
  ASSERT_EQ(eng::readRecordXml(xml, back), eng::RecordRead::Loaded);

  // Coins, unlocked and note keep their defaults here, so the marker's -7 and "marker" must be
  // gone after the read. The blanks around -31 and 8 are not part of the numbers.
  SampleRecord expected;
  expected.saveName = "Old Save";
  expected.topScore = -31;
  expected.perso = std::vector<int>{7, 8};
  EXPECT_EQ(back, expected);
}

// Other serialisers may write an int in any of its XML Schema forms; each reads as
// that number.
TEST(RecordXml, EveryLexicalFormOfAnIntReadsAsItsNumber) {
  struct Case {
    const char* body;
    int expected;
  };
  // Comments, CDATA and processing instructions may split the digits, and the pieces are joined:
  // 4, a comment and 4 read as 44. The long run of zeros shows that range is judged by value, not
  // by the count of digits.
  const Case cases[] = {
      {"+44", 44},
      {"0044", 44},
      {"+0044", 44},
      {"-0044", -44},
      {" \t\r\n44\n\t ", 44},
      {"4<!-- -->4", 44},
      {"<!-- edited -->44<!-- by hand -->", 44},
      {"4<![CDATA[4]]>", 44},
      {"<![CDATA[ +44 ]]>", 44},
      {"4<?note x?>4", 44},
      {"+2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-0", 0},
      {"000000000000000000000000044", 44},
  };
  for (const Case& c : cases) {
    SampleRecord r;
    // The same body is used as a plain field and as an array entry, so both must accept the same
    // forms.
    const std::string xml = std::string("<SaveData><TopScoreS>") + c.body + "</TopScoreS><PersoSave><int>" + c.body +
                            "</int></PersoSave></SaveData>";
    ASSERT_EQ(eng::readRecordXml(xml, r), eng::RecordRead::Loaded) << c.body;
    EXPECT_EQ(r.topScore, c.expected) << c.body;
    EXPECT_EQ(r.perso, std::vector<int>{c.expected}) << c.body;
  }
}

TEST(RecordXml, TextSplitByCommentsOrCdataIsReadWhole) {
  SampleRecord r;
  ASSERT_EQ(eng::readRecordXml("<SaveData><saveName>Sa<!-- x -->ve<![CDATA[01]]></saveName>"
                               "<Note> a <!-- x --> b </Note></SaveData>",
                               r),
            eng::RecordRead::Loaded);
  EXPECT_EQ(r.saveName, "Save01");
  // Text is not trimmed as numbers are: " a " and " b " join with two blanks between them.
  EXPECT_EQ(r.note, " a  b ");
}

struct DamagedCase {
  // Names the case in the failure output.
  const char* what;
  std::string xml;
};

TEST(RecordXml, DamagedDocumentsLeaveTheRecordUntouched) {
  SampleRecord whole = sample();
  const std::string good = eng::writeRecordXml(whole);
  // A valid name comes before the bad field, so a reader that stored fields as it went would
  // already have changed saveName to "New" when it failed.
  const std::string head = "<SaveData><saveName>New</saveName>";
  // The range cases sit just outside or far outside an int: -2147483649 is one below INT_MIN, and
  // 4294967296 is 2 to the power 32, which would wrap to 0 if cut to 32 bits. A no-break space is
  // not XML white space, so it is not trimmed. The binary case passes its length because it begins
  // with a NUL.
  const DamagedCase cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"not XML", "this is not a save file"},
      {"binary junk", std::string("\x00\xff\x13\x37<", 5)},
      {"empty file", ""},
      {"other root", "<Settings><TopScoreS>1</TopScoreS></Settings>"},
      {"int not a number", head + "<TopScoreS>abc</TopScoreS></SaveData>"},
      {"int with trailing junk", head + "<TopScoreS>12abc</TopScoreS></SaveData>"},
      {"int beyond 32 bits", head + "<TopScoreS>99999999999</TopScoreS></SaveData>"},
      {"int below 32 bits", head + "<Coins>-2147483649</Coins></SaveData>"},
      {"int empty", head + "<TopScoreS /></SaveData>"},
      {"int only a sign", head + "<TopScoreS>+</TopScoreS></SaveData>"},
      {"int two signs", head + "<TopScoreS>+-4</TopScoreS></SaveData>"},
      {"int space after the sign", head + "<TopScoreS>+ 4</TopScoreS></SaveData>"},
      {"int split by a space", head + "<TopScoreS>4 4</TopScoreS></SaveData>"},
      {"int with a fraction", head + "<TopScoreS>4.0</TopScoreS></SaveData>"},
      {"int in hex", head + "<TopScoreS>0x2C</TopScoreS></SaveData>"},
      {"int with a no-break space", head + "<TopScoreS>\xC2\xA0" "44</TopScoreS></SaveData>"},
      {"int with an element inside", head + "<TopScoreS>4<b/>4</TopScoreS></SaveData>"},
      {"int only a comment", head + "<TopScoreS><!-- 44 --></TopScoreS></SaveData>"},
      {"text with an element inside", "<SaveData><saveName>a<b>c</b></saveName></SaveData>"},
      {"array entry not a number", head + "<PersoSave><int>1</int><int>x</int></PersoSave></SaveData>"},
      {"array entry beyond 32 bits", head + "<PersoSave><int>4294967296</int></PersoSave></SaveData>"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh marker for each case keeps one failure from carrying over into the next.
    SampleRecord r = untouchedMarker();
    EXPECT_EQ(eng::readRecordXml(c.xml, r), eng::RecordRead::Damaged);
    EXPECT_EQ(r, untouchedMarker());
  }
}

}  // namespace
