/*
 * Checks width conversion and character classification on single units and short strings. The
 * conversion cases sit in a table and go through one helper, which runs ConvertWidth and returns
 * what it wrote; the mask and predicate tests call the classifiers directly. Expected units are
 * written out, not computed, so an error in the code under test cannot repeat itself in the
 * expectation.
 */
#include "platform/text/char_width.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo::platform {
namespace {

// The buffer has room for two units, the longest result the cases expect (U+30AC to half gives
// U+FF76 U+FF9E). A case with a longer result needs a larger buffer.
std::u16string Convert(std::u16string in, int mode) {
  char16_t out[2] = {};
  const int n = ConvertWidth(in.data(), static_cast<int>(in.size()), mode, out);
  // The returned count sets the length, so after a one-unit result the second, zeroed unit stays
  // out of the comparison.
  return std::u16string(out, out + n);
}

// The input is a string and not one unit because a kana and the voicing mark after it convert
// together. The name is printed when the row fails.
struct WidthCase {
  const char* name;
  std::u16string in;
  int mode;
  std::u16string out;
};

// Joining and splitting mirror each other: U+FF76 U+FF9E becomes U+30AC and U+30AC becomes the
// pair again. A unit with no form of the wanted width must come back unchanged, not disappear.
const WidthCase kWidthCases[] = {
    {"letter to full", u"A", kWidthToFull, u"\uFF21"},
    {"digit to half", u"\uFF17", kWidthToHalf, u"7"},
    {"space to full", u" ", kWidthToFull, u"\u3000"},
    {"ideographic space to half", u"\u3000", kWidthToHalf, u" "},
    {"half kana to full", u"\uFF71", kWidthToFull, u"\u30A2"},
    {"kana and voicing mark join", u"\uFF76\uFF9E", kWidthToFull, u"\u30AC"},
    {"ha with semi-voicing mark", u"\uFF8A\uFF9F", kWidthToFull, u"\u30D1"},
    {"u with voicing mark", u"\uFF73\uFF9E", kWidthToFull, u"\u30F4"},
    {"voiced kana splits to half", u"\u30AC", kWidthToHalf, u"\uFF76\uFF9E"},
    {"semi-voiced kana splits", u"\u30D7", kWidthToHalf, u"\uFF8C\uFF9F"},
    {"prolonged sound mark", u"\u30FC", kWidthToHalf, u"\uFF70"},
    {"hiragana has no half form", u"\u3042", kWidthToHalf, u"\u3042"},
    {"reference mark has no half form", u"\u203B", kWidthToHalf, u"\u203B"},
    {"kanji stays", u"\u6F22", kWidthToFull, u"\u6F22"},
    {"mode 0 copies", u"A", kWidthNone, u"A"},
};

TEST(CharWidthTest, ConvertsEachCharacterToTheFormOfItsMode) {
  for (const WidthCase& c : kWidthCases) EXPECT_EQ(Convert(c.in, c.mode), c.out) << c.name;
}

// A mask may join several classes, and belonging to one of them is enough: U+FF15 matches kDigits
// but fails kHalfDigit.
TEST(CharWidthTest, ClassMasksSelectTheirCharacters) {
  EXPECT_TRUE(TestCharClass(u'5', char_class::kDigits));
  EXPECT_TRUE(TestCharClass(0xFF15, char_class::kDigits));
  EXPECT_FALSE(TestCharClass(0xFF15, char_class::kHalfDigit));
  EXPECT_TRUE(TestCharClass(u'q', char_class::kLetters));
  EXPECT_TRUE(TestCharClass(0xFF41, char_class::kLetters));
  EXPECT_FALSE(TestCharClass(0xFF41, char_class::kHalfLetters));
  EXPECT_FALSE(TestCharClass(u'5', char_class::kLetters));
  EXPECT_TRUE(TestCharClass(0xFF76, char_class::kHalfKana));
  EXPECT_FALSE(TestCharClass(0xFF76, char_class::kHalfVoicingMark));
  EXPECT_TRUE(TestCharClass(0xFF9E, char_class::kHalfVoicingMark));
  EXPECT_FALSE(TestCharClass(0x30A2, char_class::kHalfKana));
  // The numbers themselves are pinned too, so moving a class to another bit fails here even if
  // classification still works. 0x404, for instance, is the two digit bits 0x400 and 0x4.
  EXPECT_EQ(char_class::kDigits, 0x404u);
  EXPECT_EQ(char_class::kLetters, 0x5050u);
  EXPECT_EQ(char_class::kHalfKana, 0x60000u);
}

// Each sign class by its first and last member and the units just outside
// it, written out from the code chart.
TEST(CharWidthTest, EachSignClassHoldsItsStretchOfTheChartAndNoMore) {
  struct Case {
    std::uint32_t bit;
    char16_t first, last, before, after;
  };
  // A full-width row carries the bit of its ASCII row shifted left by eight, as 0x2 and 0x200 do.
  // Its units lie 0xFEE0 higher: '!' is 0x21, and 0x21 + 0xFEE0 = 0xFF01.
  const Case cases[] = {
      {0x2, u'!', u'/', u' ', u'0'},       {0x8, u':', u'@', u'9', u'A'},
      {0x20, u'[', u'`', u'Z', u'a'},      {0x80, u'{', u'~', u'z', 0x7F},
      {0x200, 0xFF01, 0xFF0F, 0xFF00, 0xFF10}, {0x800, 0xFF1A, 0xFF20, 0xFF19, 0xFF21},
      {0x2000, 0xFF3B, 0xFF40, 0xFF3A, 0xFF41}, {0x8000, 0xFF5B, 0xFF5E, 0xFF5A, 0xFF5F},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(TestCharClass(c.first, c.bit)) << c.bit;
    EXPECT_TRUE(TestCharClass(c.last, c.bit)) << c.bit;
    EXPECT_FALSE(TestCharClass(c.before, c.bit)) << c.bit;
    EXPECT_FALSE(TestCharClass(c.after, c.bit)) << c.bit;
  }
  // Every ASCII sign still takes one half cell.
  for (char16_t u = 0x20; u < 0x7F; ++u) EXPECT_TRUE(TestCharClass(u, char_class::kHalfWidth)) << int(u);
}

TEST(CharWidthTest, DigitHiraganaAndKatakanaPredicatesAndTheKatakanaStep) {
  EXPECT_TRUE(IsHalfDigitChar(u'0'));
  EXPECT_TRUE(IsHalfDigitChar(u'9'));
  EXPECT_FALSE(IsHalfDigitChar(0xFF10));
  EXPECT_TRUE(IsHiraganaChar(0x3041));
  EXPECT_TRUE(IsHiraganaChar(0x3096));
  EXPECT_TRUE(IsHiraganaChar(0x309E));
  EXPECT_FALSE(IsHiraganaChar(0x30A2));
  EXPECT_TRUE(IsFullKatakanaChar(0x30A1));
  EXPECT_TRUE(IsFullKatakanaChar(0x30FC));
  EXPECT_FALSE(IsFullKatakanaChar(0x3042));
  EXPECT_FALSE(IsFullKatakanaChar(0xFF71));
  // The step to katakana adds 0x60: U+304C becomes U+30AC, and the iteration mark U+309E becomes
  // U+30FE. A unit that is katakana already is left alone.
  EXPECT_EQ(Convert(u"が", kWidthHiraganaToKatakana), u"ガ");
  EXPECT_EQ(Convert(u"ゞ", kWidthHiraganaToKatakana), u"ヾ");
  EXPECT_EQ(Convert(u"ア", kWidthHiraganaToKatakana), u"ア");
}

TEST(CharWidthTest, KanaAndSymbolTests) {
  EXPECT_TRUE(IsKanaChar(0x3042));
  EXPECT_TRUE(IsKanaChar(0x30AB));
  EXPECT_FALSE(IsKanaChar(0x30FC)) << "the prolonged sound mark follows what it stands after";
  EXPECT_FALSE(IsKanaChar(0x6F22));
  EXPECT_TRUE(IsFormSymbol(u'!'));
  EXPECT_TRUE(IsJapaneseSymbol(0x300C));
  EXPECT_TRUE(IsGeneralSymbol(0x203B));
  EXPECT_TRUE(HasOtherWidthForm(u'!'));
  // A voiced kana counts as having another form although that form takes two units.
  EXPECT_TRUE(HasOtherWidthForm(0x30AC));
  EXPECT_FALSE(HasOtherWidthForm(0x203B));
  EXPECT_FALSE(HasOtherWidthForm(0x6F22));
}

}  // namespace
}  // namespace mavo::platform
