#include "platform/storage/xml_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/storage/sample_record.h"

namespace {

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

  SampleRecord back = untouchedMarker();
  ASSERT_EQ(eng::readRecordXml(xml, back), eng::RecordRead::Loaded);
  EXPECT_EQ(back.saveName, std::optional<std::string>(""));
  EXPECT_EQ(back.note, std::nullopt);
}

TEST(RecordXml, EscapesMarkupInText) {
  SampleRecord r;
  r.saveName = "a&b<c>\"'";
  std::string xml = eng::writeRecordXml(r);
  EXPECT_NE(xml.find("<saveName>a&amp;b&lt;c&gt;"), std::string::npos) << xml;

  SampleRecord back;
  ASSERT_EQ(eng::readRecordXml(xml, back), eng::RecordRead::Loaded);
  EXPECT_EQ(back, r);
}

TEST(RecordXml, RoundTripsEveryKindOfField) {
  SampleRecord r;
  r.saveName = "  Élan 跳\nline two ";
  r.topScore = INT_MAX;
  r.coins = INT_MIN;
  r.perso = std::vector<int>{-1, 0, 1, INT_MIN, INT_MAX};
  r.unlocked = std::vector<int>{};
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

  SampleRecord expected;
  expected.saveName = "Old Save";
  expected.topScore = -31;
  expected.perso = std::vector<int>{7, 8};
  EXPECT_EQ(back, expected);
}

struct DamagedCase {
  const char* what;
  std::string xml;
};

TEST(RecordXml, DamagedDocumentsLeaveTheRecordUntouched) {
  SampleRecord whole = sample();
  const std::string good = eng::writeRecordXml(whole);
  const std::string head = "<SaveData><saveName>New</saveName>";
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
      {"array entry not a number", head + "<PersoSave><int>1</int><int>x</int></PersoSave></SaveData>"},
      {"array entry beyond 32 bits", head + "<PersoSave><int>4294967296</int></PersoSave></SaveData>"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    SampleRecord r = untouchedMarker();
    EXPECT_EQ(eng::readRecordXml(c.xml, r), eng::RecordRead::Damaged);
    EXPECT_EQ(r, untouchedMarker());
  }
}

}  // namespace
