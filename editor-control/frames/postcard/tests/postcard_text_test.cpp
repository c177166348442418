/*
 * Checks the text rules applied to postcard items before they are placed. The first tests take the
 * rules one at a time: postal codes, company forms, name padding, double spaces and address
 * breaks. The later ones run PrepareAreaTexts over a whole area, where the area kind decides which
 * rules and conversions apply. RecordingConversion leaves the texts alone, so a changed text comes
 * from the rules themselves, and its call list shows the order of conversions.
 */
#include "editor-control/frames/postcard/postcard_text.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/frames/postcard/auto_layout_data.h"
#include "editor-control/frames/postcard/tests/postcard_test_support.h"

namespace mavo::ovmavo {
namespace {

using testing::RecordingConversion;
using testing::Utf8;

TEST(PostcardText, PostalCodesGetTheirMarkAndHyphenOrLoseTheirHyphens) {
  const struct {
    std::u16string in;
    std::int32_t area;
    std::u16string out;
  } cases[] = {
      {u"123-4567", 206, u"1234567"},  {u"123ー4567", 205, u"1234567"}, {u"123－45", 213, u"12345"},
      {u"123-4567", 211, u"〒123-4567"}, {u"1234567", 212, u"〒123-4567"}, {u"12345", 201, u"〒123ー45"},
      {u"12345", 203, u"〒123ー45"},   {u"〒1234567", 211, u"〒123-4567"}, {u"12", 211, u"12"},
      {u"123", 211, u"〒123"},
  };
  // 205, 206 and 213 keep bare digits, whichever of the three hyphen forms comes in; 211 and 212
  // write 〒 and a plain hyphen; 201 and 203 write the long stroke ー. A mark already there is not
  // doubled, two digits stay as they are, and three get the mark without a hyphen.
  for (const auto& c : cases) {
    std::u16string text = c.in;
    NormalisePostalCode(text, c.area);
    EXPECT_EQ(Utf8(text), Utf8(c.out)) << Utf8(c.in) << " in " << c.area;
  }
}

TEST(PostcardText, TheFirstAbbreviatedCompanyFormIsWrittenOut) {
  const struct {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {u"（株）甲乙商会", u"株式会社甲乙商会"}, {u"甲乙商会㈲", u"甲乙商会有限会社"},
      {u"(有)甲(株)", u"有限会社甲(株)"},       {u"甲（財）", u"甲財団法人"},
      {u"(宗)甲", u"宗教法人甲"},               {u"(資)(名)", u"合資会社(名)"},
      {u"（社）㈱", u"社団法人㈱"},             {u"(甲)乙", u"(甲)乙"},
      {u"甲(株", u"甲(株"},                     {u"", u""},
  };
  // One form is written out per text: (有)甲(株) keeps its (株). An unknown form such as (甲), or one
  // with no closing bracket, leaves the text alone.
  for (const auto& c : cases) {
    std::u16string text = c.in;
    ExpandCompanyForm(text);
    EXPECT_EQ(Utf8(text), Utf8(c.out)) << Utf8(c.in);
  }
}

TEST(PostcardText, NamesArePaddedToFiveFullWidthCharacters) {
  const struct {
    std::u16string in;
    bool joint;
    std::u16string out;
  } cases[] = {
      {u"甲乙", true, u"　　　甲乙"},         {u"甲乙", false, u"甲乙"},
      {u"甲", true, u"　　　 甲 "},           {u"甲乙丙丁", true, u"　甲乙丙丁"},
      {u"甲乙丙丁戊", true, u"甲乙丙丁戊"},   {u"甲乙 丙丁", false, u"甲乙　丙丁"},
      {u"甲 乙", false, u" 甲　　乙 "},       {u"甲 乙丙", true, u" 甲 　乙丙"},
      {u"甲乙 丙", false, u"甲乙　 丙 "},     {u"甲乙丙 丁", false, u"甲乙丙 丁 "},
      {u"甲 乙丙丁", false, u" 甲 乙丙丁"},   {u" 甲乙丙丁", false, u"　甲乙丙丁"},
      {u"甲乙丙丁 ", false, u"甲乙丙丁　"},   {u"甲乙丙丁 戊", false, u"甲乙丙丁戊"},
      {u"甲 乙　丙", false, u"甲 乙 丙 "},    {u"甲 ", false, u"甲 "},
      {u"", true, u""},
  };
  for (const auto& c : cases) {
    std::u16string text = c.in;
    PadName(text, c.joint);
    EXPECT_EQ(Utf8(text), Utf8(c.out)) << Utf8(c.in) << (c.joint ? " joint" : "");
  }
}

TEST(PostcardText, OnlyTheFirstDoubleSpaceGoes) {
  const struct {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {u"03  1234", u"031234"}, {u"03 　12  34", u"0312  34"}, {u"03 12", u"03 12"}, {u"  ", u""}};
  // A plain blank followed by a wide one counts as a pair too; the later pair in the same text
  // stays.
  for (const auto& c : cases) {
    std::u16string text = c.in;
    RemoveDoubleSpace(text);
    EXPECT_EQ(Utf8(text), Utf8(c.out)) << Utf8(c.in);
  }
}

TEST(PostcardText, ALongFirstAddressLineBreaksAndTheSecondIsIndented) {
  const struct {
    std::u16string line1, line2, copy;
    std::int32_t area;
    std::u16string out1, out2;
  } cases[] = {
      // Fourteen characters never break.
      {u"東京都千代田区丸の内一丁目一", u"", u"", 208, u"東京都千代田区丸の内一丁目一", u""},
      // Fifteen do, after the leading parts; 14 columns fit under 16.
      {u"東京都千代田区丸の内一丁目一番", u"", u"", 208, u"東京都千代田区",
       std::u16string(14, u' ') + u"丸の内一丁目一番"},
      // Too wide to indent by the first line: aligned to end at column 28.
      {u"東京都千代田区丸の内一丁目", u"甲乙ビル", u"", 208, u"東京都千代田区丸の内一丁目",
       std::u16string(20, u' ') + u"甲乙ビル"},
      {u"ABC", u"12", u"", 208, u"ABC", u"   12"},
      // No leading parts: the break goes where letters meet other characters in the copy.
      {u"ＡＢＣＤＥＦＧＨＩＪＫ東京ＸＹ", u"", u"ＡＢＣＤＥＦＧＨＩＪＫ東京ＸＹ", 208, u"ＡＢＣＤＥＦＧＨＩＪＫ東京",
       std::u16string(24, u' ') + u"ＸＹ"},
      // A break past the line in a longer copy stays at the line's end.
      {u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ", u"", u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳ東ＴＵ", 208,
       u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ", u""},
      // 丁 and 目 hold their neighbours.
      {u"ＡＢＣＤＥＦＧＨＩＪＫ丁目ＸＹ", u"", u"ＡＢＣＤＥＦＧＨＩＪＫ丁目ＸＹ", 208, u"", u"ＡＢＣＤＥＦＧＨＩＪＫ丁目ＸＹ"},
  };
  for (const auto& c : cases) {
    RecordingConversion conversion;
    std::u16string line1 = c.line1;
    std::u16string line2 = c.line2;
    SplitAddressLines(line1, line2, c.copy, c.area, conversion);
    EXPECT_EQ(Utf8(line1), Utf8(c.out1)) << Utf8(c.line1);
    EXPECT_EQ(Utf8(line2), Utf8(c.out2)) << Utf8(c.line1);
  }
}

TEST(PostcardText, BreakCandidatesAreConvertedFirstInVerticalAddressAreas) {
  const std::u16string copy = u"ＡＢ東京ＣＤ大阪ＥＦ";
  for (const std::int32_t area : {201, 203, 207, 202, 208}) {
    RecordingConversion conversion;
    const std::vector<std::size_t> at = BreakCandidates(copy, area, conversion);
    // Letters meet other characters at 2, 4, 6 and 8; the first two places come back.
    EXPECT_EQ(at, (std::vector<std::size_t>{2, 4})) << area;
    const bool converts = area == 201 || area == 203 || area == 207;
    EXPECT_EQ(conversion.calls, converts ? std::vector<std::uint32_t>{0x1D0020} : std::vector<std::uint32_t>{}) << area;
    // Makes the next call fail. Areas that convert then return no candidates, while 202 and 208
    // make no call and are not affected.
    conversion.failAt = static_cast<int>(conversion.calls.size());
    EXPECT_EQ(BreakCandidates(copy, area, conversion).empty(), converts) << area;
  }
}

AutoLayoutAreaRecord Area(std::int32_t kind) {
  AutoLayoutAreaRecord area;
  area.kind = kind;
  area.CreateFrames();
  return area;
}

TEST(PostcardText, PreparingANameAreaPadsJointNamesAndSetsTheFlags) {
  AutoLayoutAreaRecord area = Area(209);
  area.FindFrame(104)->text = u"（株）ＡＢ－Ｃ";
  area.FindFrame(106)->text = u"部長";
  area.FindFrame(107)->text = u"甲乙";
  area.FindFrame(108)->text = u"様";
  RecordingConversion conversion;
  PostcardTextFlags flags = PrepareAreaTexts(area, conversion);
  EXPECT_TRUE(flags.singleNameShortTitle);
  EXPECT_TRUE(flags.singleCharHonorifics);
  EXPECT_EQ(Utf8(area.FindFrame(104)->text), Utf8(u"株式会社ＡＢーＣ"));
  EXPECT_EQ(Utf8(area.FindFrame(107)->text), "甲乙");
  // Every item of a vertical area goes through both conversions, in order.
  ASSERT_EQ(conversion.calls.size(), 26u);
  EXPECT_EQ(conversion.calls[0], 0x1D0020u);
  EXPECT_EQ(conversion.calls[1], 0x10002u);

  // A text in 109 ends the single-name case and is padded as a joint name, and 殿下 in 110 is longer
  // than one character, so both flags fall.
  area.FindFrame(109)->text = u"丙丁";
  area.FindFrame(110)->text = u"殿下";
  flags = PrepareAreaTexts(area, conversion);
  EXPECT_FALSE(flags.singleNameShortTitle);
  EXPECT_FALSE(flags.singleCharHonorifics);
  EXPECT_EQ(Utf8(area.FindFrame(109)->text), "　　　丙丁");
}

TEST(PostcardText, AFailedConversionLeavesTheRemainingItemsAsTheyAre) {
  AutoLayoutAreaRecord area = Area(217);
  area.FindFrame(104)->text = u"Ａ－Ｂ";
  area.FindFrame(105)->text = u"Ｃ－Ｄ";
  RecordingConversion conversion;
  // Calls 0 and 1 belong to item 104; call 2 is the first for 105. It fails, so 105 keeps its －
  // and no fourth call is made.
  conversion.failAt = 2;
  static_cast<void>(PrepareAreaTexts(area, conversion));
  EXPECT_EQ(Utf8(area.FindFrame(104)->text), Utf8(u"ＡーＢ"));
  EXPECT_EQ(Utf8(area.FindFrame(105)->text), Utf8(u"Ｃ－Ｄ"));
  EXPECT_EQ(conversion.calls.size(), 3u);
}

TEST(PostcardText, APostalCodeAreaFillsItsWholeAreaAndHorizontalAreasKeepTheirTexts) {
  AutoLayoutAreaRecord code = Area(205);
  code.frames[0]->text = u"123-4567";
  RecordingConversion conversion;
  static_cast<void>(PrepareAreaTexts(code, conversion));
  EXPECT_EQ(code.frames[0]->placement, (postcard::AreaRect{0, 0, 1, 1}));
  EXPECT_EQ(Utf8(code.frames[0]->text), "1234567");

  AutoLayoutAreaRecord sender = Area(202);
  sender.FindFrame(101)->text = u"1234567";
  sender.FindFrame(117)->text = u"03  1234";
  sender.FindFrame(122)->text = u"a  b";
  static_cast<void>(PrepareAreaTexts(sender, conversion));
  // Covers the 205 area as well, since both runs share the recorder.
  EXPECT_TRUE(conversion.calls.empty());
  EXPECT_EQ(Utf8(sender.FindFrame(101)->text), "〒123-4567");
  EXPECT_EQ(Utf8(sender.FindFrame(117)->text), "031234");
  EXPECT_EQ(Utf8(sender.FindFrame(122)->text), "ab");
}

}  // namespace
}  // namespace mavo::ovmavo
