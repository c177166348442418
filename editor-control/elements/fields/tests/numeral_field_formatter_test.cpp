/*
 * Checks the numeral formatter from typed text or a number to the finished string: fill, commas,
 * signs, kanji numerals and currency forms. Options and value are separate state, so a value can
 * be parsed again under the same format and a format can be set before there is a value. The later
 * tests cover the limits of the digit arrays and the parsing helpers that move through a text.
 */
#include "editor-control/elements/fields/numeral_field_formatter.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

// Options not named are 0 and ZeroSuppress 3 (no fill).
NumeralFormatOptions Plain(std::int16_t integerDigit, std::int16_t decimalDigit = 0) {
  NumeralFormatOptions o;
  o.zeroSuppress = 3;
  o.integerDigit = integerDigit;
  o.decimalDigit = decimalDigit;
  return o;
}

struct NumeralCase {
  const char16_t* value;
  NumeralFormatOptions options;
  const char16_t* expected;
};

// Takes the options by value and returns the changed copy, so a row can start from Plain and name
// just what differs. The lambdas capture nothing, which lets them convert to the plain function
// pointer.
NumeralFormatOptions With(NumeralFormatOptions o, void (*change)(NumeralFormatOptions&)) {
  change(o);
  return o;
}

TEST(NumeralFieldFormatter, WorkedExamples) {
  // Integer digits that do not fit are lost from the left, so "1234" in 2 positions is 34, and
  // decimals are cut, not rounded: 12.345 gives 12.34. The fill covers the digit positions, and
  // commas come on top: 1,234 in 6 positions is 7 characters wide. Native sign 0 drops the minus,
  // 1 writes △ and 2 a dash. Kanji numerals with units take no commas. Parsing stops at the first
  // character that cannot belong to the number, as in "12a3" and "1.2.3".
  const NumeralCase cases[] = {
      {u"1234567", With(Plain(7), [](auto& o) { o.commaInsertion = 1; }), u"1,234,567"},
      {u"1234", With(Plain(6), [](auto& o) { o.commaInsertion = 1, o.zeroSuppress = 0; }), u"  1,234"},
      {u"1234", With(Plain(6), [](auto& o) { o.commaInsertion = 1, o.zeroSuppress = 1; }), u"001,234"},
      {u"1234", With(Plain(6), [](auto& o) { o.commaInsertion = 1, o.zeroSuppress = 2; }), u"**1,234"},
      {u"-1234.5", With(Plain(6, 2), [](auto& o) { o.commaInsertion = 1, o.nativeSign = 1; }), u"△1,234.50"},
      {u"-1234.5",
       With(Plain(6, 2), [](auto& o) { o.commaInsertion = 1, o.nativeSign = 2, o.symbolSize = 1, o.numeralType = 1; }),
       u"－１,２３４.５０"},
      {u"1234", With(Plain(4), [](auto& o) { o.positiveSign = 1; }), u"+1234"},
      {u"1234", Plain(2), u"34"},
      {u"12345", With(Plain(5), [](auto& o) { o.format = 3, o.numeralType = 3; }), u"一金一万二千三百四十五円也"},
      {u"120000", With(Plain(6), [](auto& o) { o.numeralType = 3; }), u"十二万"},
      {u"1000000", With(Plain(7), [](auto& o) { o.numeralType = 3; }), u"百万"},
      {u"20005", With(Plain(5), [](auto& o) { o.numeralType = 4; }), u"弐萬五"},
      {u"1200", With(Plain(4), [](auto& o) { o.format = 2, o.numeralType = 2; }), u"金一二〇〇円"},
      {u"5000", With(Plain(4), [](auto& o) { o.format = 4, o.commaInsertion = 1; }), u"\\5,000*"},
      {u"99.5", With(Plain(2, 1), [](auto& o) { o.format = 6; }), u"99.5%"},
      // edges
      {u"", Plain(3), u"0"},
      {u"", With(Plain(3), [](auto& o) { o.zeroSuppress = 0; }), u"  0"},
      {u".5", Plain(0, 2), u"0.50"},
      {u"12a3", Plain(4), u"12"},
      {u"1.2.3", Plain(2, 2), u"1.20"},
      {u"１２３", Plain(3), u"123"},
      {u"5", With(Plain(1), [](auto& o) { o.nativeSign = 2; }), u"5"},
      {u"-5", Plain(1), u"5"},
      {u"-5", With(Plain(1), [](auto& o) { o.nativeSign = 2, o.positiveSign = 1; }), u"-5"},
      {u"1234", With(Plain(6), [](auto& o) { o.commaInsertion = 1, o.numeralType = 3; }), u"一千二百三十四"},
      {u"12.345", With(Plain(2, 2), [](auto& o) { o.commaPeriodSize = 1, o.numeralType = 1; }), u"１２．３４"},
      {u"7", With(Plain(1), [](auto& o) { o.format = 5, o.symbolSize = 1; }), u"＄7"},
      {u"7", With(Plain(1), [](auto& o) { o.format = 1; }), u"7円"},
  };
  for (const auto& c : cases) {
    CNumeralFieldFormatter f;
    EXPECT_EQ(f.Format(c.options, c.value), c.expected) << "value " << std::u16string(c.value).size();
  }
}

TEST(NumeralFieldFormatter, FreshFormatterHoldsZero) {
  CNumeralFieldFormatter f;
  EXPECT_EQ(f.Text(), u"0");
  EXPECT_EQ(f.Format(), u"0");
}

TEST(NumeralFieldFormatter, FormatOutsideTheTableResetsToOneDigit) {
  CNumeralFieldFormatter f;
  NumeralFormatOptions o = Plain(6);
  o.format = 7;
  // The six positions asked for go with the refused format, and the one digit left shows the last
  // of 1234.
  EXPECT_EQ(f.Format(o, u"1234"), u"4");
  EXPECT_EQ(f.Status() & CFieldFormatter::kStatusBit0, CFieldFormatter::kStatusBit0);
}

// The argument order of SetFormatValues is not the record's: swapping any
// two of its middle values shows in the result.
TEST(NumeralFieldFormatter, SetFormatValuesTakesItsOwnOrder) {
  CNumeralFieldFormatter f;
  // Format 0, NumeralType 1, SymbolSize 1, ZeroSuppress 1, CommaInsertion 1,
  // CommaPeriodSize 0, PositiveSign 1, NativeSign 2, IntegerDigit 6, DecimalDigit 1.
  f.SetFormatValues(0, 1, 1, 1, 1, 0, 1, 2, 6, 1);
  f.ParseValue(u"1234.5");
  EXPECT_EQ(f.Format(), u"＋００１,２３４.５");
  // The format set above stays in force; a new parse replaces the sign and digits alone.
  f.ParseValue(u"-1234.5");
  EXPECT_EQ(f.Format(), u"－００１,２３４.５");
}

TEST(NumeralFieldFormatter, ValueKeepsItsLastDigitsAndReadsThirtyAtMost) {
  CNumeralFieldFormatter f;
  NumeralFormatOptions o = Plain(3);
  // Three positions keep the last three digits of 98765.
  EXPECT_EQ(f.Format(o, u"98765"), u"765");
  o.integerDigit = 40;  // read as 30 positions
  o.zeroSuppress = 1;
  EXPECT_EQ(f.Format(o, u"1"), std::u16string(29, u'0') + u"1");
  EXPECT_NE(f.Status() & CFieldFormatter::kStatusBit1, 0);
}

// Counts set without a value parse stay inside the digit arrays.
TEST(NumeralFieldFormatter, CountsBeyondTheArraysAreNotRead) {
  CNumeralFieldFormatter f;
  NumeralFormatOptions o = Plain(200, 200);
  o.zeroSuppress = 1;
  f.SetFormat(o);
  // No value was parsed, so each position holds 0 and zero fill writes them all: 30 digits, the
  // point and 30 more.
  EXPECT_EQ(f.Format(), std::u16string(30, u'0') + u"." + std::u16string(30, u'0'));
}

// Units stop at 千兆 (position 16); a digit further up is written without one.
TEST(NumeralFieldFormatter, UnitsPastTheTableWriteTheDigit) {
  CNumeralFieldFormatter f;
  NumeralFormatOptions o = Plain(18);
  o.numeralType = 3;
  o.integerDigit = 17;
  // The value has 17 digits: the 2 stands at position 16 and takes 千兆, the 1 above it has no unit,
  // and the zeros write nothing.
  EXPECT_EQ(f.Format(o, u"12000000000000000"), u"一二千兆");
}

TEST(NumeralFieldFormatter, SetValueTakesTheIntegerPart) {
  CNumeralFieldFormatter f;
  f.SetValue(1234.9);
  // No digit count was set, and all four digits are still written. ComposePageNumberText relies on
  // this, as it sets options without a count before SetValue.
  EXPECT_EQ(f.Format(), u"1234");
  f.SetValue(0.3);
  // Nothing of the earlier 1234 remains after the second value.
  EXPECT_EQ(f.Format(), u"0");
}

TEST(NumeralFieldFormatter, ParseNumberAndSkipSpaces) {
  CNumeralFieldFormatter f;
  std::u16string_view c = u" 　１2x34";
  // The view is passed by reference and moves past what was read. Leading blanks, narrow or wide,
  // are skipped, and wide and narrow digits may be mixed.
  EXPECT_EQ(f.ParseNumber(c), 12);
  EXPECT_EQ(c, u"x34");
  f.SkipSpaces(c);
  // SkipSpaces goes on to the next digit, so the x is dropped like a blank.
  EXPECT_EQ(c, u"34");
  std::u16string_view tooLong = u"1234567890 5";
  // A number of ten digits is consumed whole but gives 0, so the next read starts at the blank and
  // finds 5.
  EXPECT_EQ(f.ParseNumber(tooLong), 0);
  EXPECT_EQ(tooLong, u" 5");
  std::u16string_view none = u"ab";
  // 0 also stands for no number at all, so the result alone does not tell the two apart.
  EXPECT_EQ(f.ParseNumber(none), 0);
}

TEST(NumeralFieldFormatter, NarrowTextIsTheAnsiCodePage) {
  CNumeralFieldFormatter f;
  NumeralFormatOptions o = Plain(1);
  o.format = 1;
  static_cast<void>(f.Format(o, u"5"));  // the narrow text is what is checked
  // ToNarrow converts the text the formatter holds, so Format has to run first. Here that is "5円",
  // one byte for the digit and two for the kanji.
  EXPECT_EQ(f.ToNarrow(), std::string("5\x89\x7e"));
}

}  // namespace
}  // namespace mavo::ovmavo
