/*
 * Checks the payload layout of numeral, date and time fields, and the text made from it. Options
 * are packed as bits from unit 3 on and values lie in fixed units behind them, so the tests look
 * at raw units as well as at what the readers return. The formatting functions take options and
 * input way from the payload, which therefore has to be filled before they are called.
 */
#include "editor-control/elements/fields/value_field_payload.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace value_field;

NumeralFormatOptions Numeral(std::int16_t integerDigit, std::int16_t decimalDigit, std::int16_t zeroSuppress,
                             std::int16_t nativeSign) {
  NumeralFormatOptions o;
  o.integerDigit = integerDigit;
  o.decimalDigit = decimalDigit;
  o.zeroSuppress = zeroSuppress;
  o.nativeSign = nativeSign;
  return o;
}

// The payload gets its full length first, since the option writer fills units of an existing
// string.
std::u16string NumeralPayload(const NumeralFormatOptions& o) {
  std::u16string payload(kNumeralUnits, u'\0');
  payload[1] = 0xFFFF;  // no merge item
  WriteNumeralOptions(payload, o);
  return payload;
}

// Copies units out as ints so that they compare with a plain list. The range must lie inside the
// payload, as the index is not checked.
std::vector<int> Units(const std::u16string& payload, std::size_t from, std::size_t n) {
  std::vector<int> out;
  for (std::size_t i = from; i < from + n; ++i) out.push_back(payload[i]);
  return out;
}

// Each option lands in its own bits of units 3 and 4.
TEST(ValueFieldPayload, OptionBitsFollowThePayloadLayout) {
  NumeralFormatOptions n;
  n.format = 6;
  n.numeralType = 4;
  n.symbolSize = 1;
  n.zeroSuppress = 2;
  n.commaInsertion = 1;
  n.commaPeriodSize = 1;
  n.positiveSign = 1;
  n.nativeSign = 2;
  n.integerDigit = 9;
  n.decimalDigit = 3;
  std::u16string p = NumeralPayload(n);
  // The sum is 0x5EC6: format in bits 0 to 3, numeral type from bit 4, then single bits and pairs
  // up to the native sign at bit 13. The digit counts share unit 4, as 9 + 3 * 16 = 57.
  EXPECT_EQ(p[3], 6 | 4 << 4 | 1 << 7 | 2 << 8 | 1 << 10 | 1 << 11 | 1 << 12 | 2 << 13);
  EXPECT_EQ(p[4], 9 | 3 << 4);
  const NumeralFormatOptions back = ReadNumeralOptions(p);
  EXPECT_EQ(back.format, 6);
  EXPECT_EQ(back.numeralType, 4);
  EXPECT_EQ(back.symbolSize, 1);
  EXPECT_EQ(back.zeroSuppress, 2);
  EXPECT_EQ(back.nativeSign, 2);
  EXPECT_EQ(back.integerDigit, 9);
  EXPECT_EQ(back.decimalDigit, 3);

  std::u16string d(kDateUnits, u'\0');
  WriteDateOptions(d, {8, 3, 1, 2, 5, 1, 4, 1});
  // The numeral type takes bits 13 to 15 and fills the unit, so the numeral size goes to unit 4.
  EXPECT_EQ(d[3], 8 | 3 << 4 | 1 << 6 | 2 << 7 | 5 << 9 | 1 << 12 | 4 << 13);
  EXPECT_EQ(d[4], 1);
  const DateFormatOptions date = ReadDateOptions(d);
  EXPECT_EQ(date.monthType, 2);
  EXPECT_EQ(date.punctualMarkType, 5);
  EXPECT_EQ(date.numeralType, 4);

  std::u16string t(kTimeUnits, u'\0');
  WriteTimeOptions(t, {5, 4, 1, 3, 1, 7});
  EXPECT_EQ(t[3], 5 | 4 << 3 | 1 << 6 | 3 << 7 | 1 << 10 | 7 << 12);
  EXPECT_EQ(ReadTimeOptions(t).maxDigit, 7);

  SetInputWay(t, kCurrentValue);
  EXPECT_EQ(t[0], 4);
  EXPECT_EQ(InputWay(t), kCurrentValue);
}

TEST(ValueFieldPayload, ANewNumeralFieldShowsZeroInItsPositions) {
  const std::u16string p = NumeralPayload(Numeral(5, 2, 1, 2));
  EXPECT_EQ(FormatNumeral(p), u"00000.00");
  // A value of zero gives an empty value text, although the formatted field shows its zeros.
  EXPECT_EQ(NumeralValueText(NumeralPayload(Numeral(5, 0, 1, 2))), u"");
}

TEST(ValueFieldPayload, ATypedNumeralIsStoredAsSignAndDigits) {
  std::u16string p = NumeralPayload(Numeral(5, 2, 1, 2));
  StoreNumeralValue(p, u"-12.3");
  EXPECT_EQ(static_cast<std::int16_t>(p[5]), -1);
  // Integer digits are set to the right of the five positions and the decimals from unit 19 to the
  // left, so 12.3 is stored as 00012 and 30.
  EXPECT_EQ(Units(p, 6, 5), (std::vector<int>{0, 0, 0, 1, 2}));
  EXPECT_EQ(Units(p, 19, 2), (std::vector<int>{3, 0}));
  EXPECT_EQ(NumeralValueText(p), u"-12.30");
  EXPECT_EQ(FormatNumeral(p), u"-00012.30");

  std::u16string half = NumeralPayload(Numeral(3, 1, 3, 0));
  StoreNumeralValue(half, u"0.5");
  // The value text leaves out a zero integer part; the formatted text writes it.
  EXPECT_EQ(NumeralValueText(half), u".5");
  EXPECT_EQ(FormatNumeral(half), u"0.5");
}

// The payload holds 13 integer digits and 5 places: larger counts are kept
// to those, and nothing is written past the payload's last unit.
TEST(ValueFieldPayload, DigitCountsAreKeptToThePayload) {
  std::u16string p = NumeralPayload(Numeral(15, 9, 1, 0));
  EXPECT_EQ(ReadNumeralOptions(p).integerDigit, 13);
  EXPECT_EQ(ReadNumeralOptions(p).decimalDigit, 5);
  StoreNumeralValue(p, u"123456789012345.123456789");
  ASSERT_EQ(p.size(), static_cast<std::size_t>(kNumeralUnits));
  // Of 15 integer digits the last 13 stay, so the leading 1 and 2 are lost, while the decimals
  // keep their first five.
  EXPECT_EQ(Units(p, 6, 13), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Units(p, 19, 5), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(FormatNumeral(p), u"3456789012345.12345");

  // A stored count past the digits (damaged) reads as the most there is.
  p[4] = 0xFF;
  // 0xFF holds 15 in both halves, which are read as 13 and 5.
  EXPECT_EQ(ReadNumeralOptions(p).integerDigit, 13);
  EXPECT_EQ(ReadNumeralOptions(p).decimalDigit, 5);
}

TEST(ValueFieldPayload, DatesAndTimesFormatWithTheirOptions) {
  std::u16string d(kDateUnits, u'\0');
  WriteDateOptions(d, {0, 1, 0, 0, 0, 0, 1, 0});
  SetInputWay(d, kTypedValue);
  EXPECT_EQ(FormatDate(d, ReadDate(d)), u"0000/00/00") << "a typed date before anything is typed";
  WriteDate(d, {1998, 1, 5});
  // The year is in unit 5, the month in unit 10 and the day in unit 13.
  EXPECT_EQ(Units(d, 5, 9), (std::vector<int>{1998, 0, 0, 0, 0, 1, 0, 0, 5}));
  EXPECT_EQ(FormatDate(d, ReadDate(d)), u"1998/01/05");
  // A layout without a leading year still reads a given text year first.
  WriteDateOptions(d, {2, 1, 0, 0, 0, 0, 1, 0});
  // CDateFieldFormatter by itself reads month first in this layout and would take 1998 as the
  // month.
  EXPECT_EQ(FormatDateText(d, u"1998/12/21"), u"12/21");

  // A date that is not typed takes the era of its day, whatever its era choice.
  WriteDateOptions(d, {0, 3, 0, 0, 3, 0, 2, 0});
  SetInputWay(d, kCurrentValue);
  EXPECT_EQ(FormatDate(d, {2019, 4, 30}), u"平成31年4月30日");
  EXPECT_EQ(FormatDate(d, {2019, 5, 1}), u"令和1年5月1日");
  SetInputWay(d, kTypedValue);
  // A typed date keeps the era chosen in its options, here Showa: 1998 - 1925 = 73.
  EXPECT_EQ(FormatDate(d, {1998, 1, 5}), u"昭和73年1月5日");

  std::u16string t(kTimeUnits, u'\0');
  WriteTimeOptions(t, {0, 4, 0, 1, 0, 3});
  WriteTime(t, {100, 5, 70000});
  EXPECT_EQ(Units(t, 4, 2), (std::vector<int>{100, 0}));
  // A time value takes two units, low half first: 70000 is 4464 + 1 * 65536. The payload keeps it
  // in full, though the text has room for two digits of seconds.
  EXPECT_EQ(Units(t, 18, 2), (std::vector<int>{70000 & 0xFFFF, 70000 >> 16}));
  EXPECT_EQ(ReadTime(t).second, 70000);
  EXPECT_EQ(FormatTime(t, ReadTime(t)), u"100時間05分00秒");
  WriteTimeOptions(t, {2, 0, 0, 1, 0, 2});
  // In "15 30" the 15 is the hour, which this minute and second layout leaves out, and the missing
  // seconds are 0.
  EXPECT_EQ(FormatTimeText(t, u"15 30"), u"30:00") << "a given text is read hour first";
}

}  // namespace
}  // namespace mavo::ovmavo
