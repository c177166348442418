/*
 * Runs numbers through FormatNumberText in many styles and compares the UTF-16 units written with
 * text set out by hand, then checks FormatDaiji and ParseDecimalDigits separately. Each row of
 * kCases becomes a test of its own, and Format turns the row into a string. A number outside the
 * range of its style or above the given maximum is replaced by a marker, one or two equals signs
 * depending on the style.
 */
#include "editor-control/model/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo::ovmavo {
namespace {

struct Case {
  int style;
  int number;
  int maximum;
  std::u16string text;
};

// The buffer is four units longer than kNumberTextMax, so a result slightly over the limit fails
// the check while the string is still built from units inside the buffer. The number is narrowed
// to 16 bits, so a row can go no higher than 32767.
std::u16string Format(const Case& c) {
  char16_t buffer[kNumberTextMax + 4] = {};
  const int n = FormatNumberText(static_cast<std::int16_t>(c.number), c.style, buffer, c.maximum);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, kNumberTextMax);
  return std::u16string(buffer, static_cast<std::size_t>(n));
}

// In style 3 a place with digit 0 is skipped and a digit 1 before a place unit is left out: 20010
// is two ten-thousands and one ten, written 二万十, and 1234 starts with 千 alone.
const Case kCases[] = {
    // Arabic digits.
    {1, 0, 32767, u"0"}, {1, 7, 32767, u"7"}, {1, 105, 32767, u"105"}, {1, 32767, 32767, u"32767"},
    {1, -1, 32767, u"="}, {1, 1000, 999, u"="},
    // Full-width digits.
    {2, 0, 999, u"０"}, {2, 309, 999, u"３０９"}, {2, 1000, 999, u"=="}, {2, -5, 999, u"=="},
    // Kanji numerals with place units, both codes.
    {3, 0, 32767, u"〇"}, {3, 1, 32767, u"一"}, {3, 12, 32767, u"十二"}, {3, 100, 32767, u"百"},
    {3, 105, 32767, u"百五"}, {3, 1234, 32767, u"千二百三十四"}, {3, 10000, 32767, u"万"},
    {3, 20010, 32767, u"二万十"}, {3, 32767, 32767, u"三万二千七百六十七"}, {3, 1000, 999, u"=="},
    {16, 21, 999, u"二十一"}, {16, -1, 999, u"=="},
    // Circled numbers.
    {4, 1, 999, u"①"}, {4, 20, 999, u"⑳"}, {4, 21, 999, u"=="}, {4, 0, 999, u"=="},
    // Roman numeral characters.
    {5, 0, 999, u"０"}, {5, 3, 999, u"Ⅲ"}, {5, 10, 999, u"Ⅹ"}, {5, 15, 999, u"ⅩⅤ"}, {5, 20, 999, u"ⅩⅩ"},
    {5, 21, 999, u"=="},
    // Roman numerals from letters.
    {6, 0, 999, u"o"}, {6, 1, 999, u"i"}, {6, 4, 999, u"iv"}, {6, 8, 999, u"viii"}, {6, 9, 999, u"ix"},
    {6, 10, 999, u"x"}, {6, 14, 999, u"xiv"}, {6, 19, 999, u"xix"}, {6, 20, 999, u"xx"}, {6, 21, 999, u"=="},
    {7, 0, 999, u"0"}, {7, 3, 999, u"III"}, {7, 17, 999, u"XVII"}, {7, -2, 999, u"=="},
    // Letters.
    {8, 1, 999, u"a"}, {8, 26, 999, u"z"}, {8, 27, 999, u"="}, {8, 0, 999, u"="},
    {9, 2, 999, u"B"}, {9, 27, 999, u"="},
    // Half-width kana in syllabary and iroha order.
    {10, 1, 999, u"ｱ"}, {10, 45, 999, u"ﾝ"}, {10, 46, 999, u"="}, {10, 0, 999, u"="},
    {12, 1, 999, u"ｲ"}, {12, 3, 999, u"ﾊ"}, {12, 48, 999, u"ﾝ"}, {12, 49, 999, u"="},
    // Formal numerals, both codes.
    {11, 0, 999, u"〇"}, {11, 1, 999, u"壱"}, {11, 11, 999, u"拾壱"}, {11, 21, 999, u"弐拾壱"}, {11, 100, 999, u"百"},
    {11, 1000, 999, u"=="}, {17, 30, 32767, u"参拾"}, {17, 10000, 32767, u"萬"}, {17, 23456, 32767, u"弐萬参千四百五拾六"},
    {17, -1, 32767, u"=="},
    // Styles without text.
    {13, 5, 999, u""}, {14, 0, 999, u""}, {15, 9, 999, u""}, {0, 1, 999, u""}, {99, 1, 999, u""}, {13, -1, 999, u"=="},
};

class NumberText : public ::testing::TestWithParam<Case> {};

TEST_P(NumberText, WritesTheStyleOrTheErrorMarker) {
  const Case& c = GetParam();
  EXPECT_EQ(Format(c), c.text);
}

INSTANTIATE_TEST_SUITE_P(Styles, NumberText, ::testing::ValuesIn(kCases));

TEST(NumberText, DaijiIsWhatStylesElevenAndSeventeenWrite) {
  char16_t buffer[kNumberTextMax] = {};
  EXPECT_EQ(FormatDaiji(30, buffer, 999), 2);
  EXPECT_EQ(std::u16string(buffer, 2), u"参拾");
  EXPECT_EQ(FormatDaiji(1000, buffer, 999), 2);
  EXPECT_EQ(std::u16string(buffer, 2), u"==");
}

TEST(ParseDecimalDigits, ReadsEveryUnitAsAPlace) {
  const char16_t mixed[] = {u'1', u'x', u'2'};
  // The x adds nothing but still holds the tens place: the value goes 1, 10, 102.
  EXPECT_EQ(ParseDecimalDigits(mixed, 3), 102);
  const char16_t digits[] = u"0042";
  EXPECT_EQ(ParseDecimalDigits(digits, 4), 42);
  EXPECT_EQ(ParseDecimalDigits(digits, 0), 0);
  const char16_t eleven[] = u"12345678901";
  // Eleven units give -1, while ten units whose value does not fit are held at the largest 32-bit
  // integer.
  EXPECT_EQ(ParseDecimalDigits(eleven, 11), -1);
  const char16_t ten[] = u"9999999999";
  EXPECT_EQ(ParseDecimalDigits(ten, 10), 2147483647);
}

}  // namespace
}  // namespace mavo::ovmavo
