/*
 * Checks the date and time formatters by the exact text they compose. The table tests hand options
 * and a typed value to Format in one call, while others set layout and value separately and then
 * call Format without arguments. A layout number outside the known ones puts a formatter back to
 * its fresh state, whose text is the bare numbers run together. Status bits are compared where
 * input was refused or corrected.
 */
#include "editor-control/elements/fields/date_field_formatter.h"
#include "editor-control/elements/fields/time_field_formatter.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

struct DateCase {
  const char16_t* value;
  // The initializers below are positional, so a row is read against this order: in {0, 3, 1, 0, 3,
  // 0, 2, 0} the 3 is the year type, the next 1 the era and the 2 the numeral type.
  DateFormatOptions options;  // format, yearType, waRekiType, monthType, markType, markSize, numeralType, numeralSize
  const char16_t* expected;
};

TEST(DateFieldFormatter, Layouts) {
  // Layouts with a year read the value year first and those without one month first, so "1998 1 5"
  // in layout 2 takes 1998 as the month, writes it as 00 and goes on with day 1. Numeral type 0
  // fills with a blank, 1 with a zero and 2 not at all. A year before the chosen era keeps its
  // last two digits: 1985 in Heisei gives 85. 29 February is accepted in 2001 too.
  const DateCase cases[] = {
      {u"1998/1/5", {0, 1, 0, 0, 0, 0, 1, 0}, u"1998/01/05"},
      {u"1998/1/5", {0, 1, 0, 0, 3, 0, 1, 0}, u"1998年01月05日"},
      {u"1998/1/5", {1, 1, 0, 0, 0, 0, 1, 0}, u"1998/01"},
      {u"1/5/1998", {2, 1, 0, 0, 0, 0, 1, 0}, u"01/05"},
      {u"1998/1/5", {3, 1, 0, 0, 0, 0, 1, 0}, u"01/05/1998"},
      {u"1998/1/5", {4, 1, 0, 0, 0, 0, 1, 0}, u"January 5,1998"},
      {u"1998/1/5", {5, 1, 0, 0, 0, 0, 1, 0}, u"January,1998"},
      {u"1998/1/5", {5, 1, 0, 2, 0, 0, 1, 0}, u"Jan.1998"},
      {u"1/5", {6, 1, 0, 0, 0, 0, 1, 0}, u"January 5"},
      {u"1998/1/5", {7, 1, 0, 0, 0, 0, 1, 0}, u"5th January,1998"},
      {u"1998/1/5", {7, 1, 0, 2, 0, 0, 1, 0}, u"5th Jan.1998"},
      {u"1/5", {8, 1, 0, 1, 3, 1, 1, 1}, u"5th Jan"},
      {u"1998/1/5", {0, 1, 0, 0, 0, 0, 0, 0}, u"1998/ 1/ 5"},
      {u"1998/1/5", {0, 3, 1, 0, 3, 0, 2, 0}, u"平成10年1月5日"},
      {u"1998/1/5", {0, 2, 1, 0, 1, 1, 1, 1}, u"Ｈ１０．０１．０５"},
      {u"1998/1/5", {0, 3, 1, 0, 3, 0, 4, 0}, u"平成十年一月五日"},
      {u"1998/12/21", {3, 0, 0, 0, 2, 0, 1, 0}, u"12-21-98"},
      {u"1985/1/5", {0, 2, 0, 0, 0, 0, 1, 0}, u"S60/01/05"},
      {u"1985/1/5", {1, 3, 1, 0, 3, 0, 2, 0}, u"平成85年1月"},
      {u"1998/1/5", {0, 1, 0, 0, 3, 0, 3, 0}, u"一九九八年一月五日"},
      // 31 April has no day; an invalid month is written through the fill.
      {u"1998/4/31", {0, 1, 0, 0, 0, 0, 1, 0}, u"1998/04/00"},
      {u"1998/4/31", {0, 1, 0, 0, 0, 0, 2, 0}, u"1998/4/0"},
      {u"1 5", {2, 1, 0, 0, 0, 0, 1, 0}, u"01/05"},
      {u"1998 1 5", {2, 1, 0, 0, 0, 0, 1, 0}, u"00/01"},
      {u"2001/2/29", {0, 1, 0, 0, 0, 0, 1, 0}, u"2001/02/29"},
      {u"", {0, 1, 0, 0, 0, 0, 1, 0}, u"0000/00/00"},
  };
  for (const auto& c : cases) {
    CDateFieldFormatter f;
    EXPECT_EQ(f.Format(c.options, c.value), c.expected) << "expected " << std::u16string(c.expected).size();
  }
}

// Heisei ended on 30 April 2019; the era after it is written for later dates.
TEST(DateFieldFormatter, DatesFromMay2019TakeTheNextEra) {
  // The era option asks for Heisei in each row, yet the day decides: 2019 - 1988 = 31 on 30 April
  // and 2019 - 2018 = 1 on 1 May. Mark size 1 widens the era letter and the periods but leaves the
  // digits narrow.
  const DateCase cases[] = {
      {u"2019/4/30", {0, 3, 1, 0, 3, 0, 2, 0}, u"平成31年4月30日"},
      {u"2019/5/1", {0, 3, 1, 0, 3, 0, 2, 0}, u"令和1年5月1日"},
      {u"2026/12/15", {0, 2, 1, 0, 1, 0, 1, 0}, u"R08.12.15"},
      {u"2026/12/15", {0, 2, 1, 0, 1, 1, 1, 0}, u"Ｒ08．12．15"},
  };
  for (const auto& c : cases) {
    CDateFieldFormatter f;
    EXPECT_EQ(f.Format(c.options, c.value), c.expected);
  }
}

TEST(DateFieldFormatter, OrdinalSuffixes) {
  // 11 to 13 take "th" despite their last digit, while 21 to 23 follow it.
  const std::pair<int, const char16_t*> cases[] = {{1, u"1st"},   {2, u"2nd"},   {3, u"3rd"},   {4, u"4th"},
                                                   {11, u"11th"}, {12, u"12th"}, {13, u"13th"}, {21, u"21st"},
                                                   {22, u"22nd"}, {23, u"23rd"}, {30, u"30th"}, {31, u"31st"}};
  for (const auto& [day, expected] : cases) {
    CDateFieldFormatter f;
    f.SetFormatValues(8, 1, 0, 0, 0, 0, 0, 0);
    f.SetDate(1998, 1, static_cast<std::int16_t>(day));
    EXPECT_EQ(f.Format(), std::u16string(expected) + u" January");
  }
}

TEST(DateFieldFormatter, FreshFormatterComposesWithoutSeparatorsOrFill) {
  CDateFieldFormatter f;
  f.SetDate(1998, 1, 5);
  EXPECT_EQ(f.Format(), u"199815");
}

TEST(DateFieldFormatter, FormatOutsideTheLayoutsResets) {
  CDateFieldFormatter f;
  // The whole option set is dropped, not just the layout: numeral type 1 would have given 01 and
  // 05.
  EXPECT_EQ(f.Format({9, 1, 0, 0, 0, 0, 1, 0}, u"1998/1/5"), u"199815");
  EXPECT_NE(f.Status() & CFieldFormatter::kStatusBit0, 0);
}

struct TimeCase {
  const char16_t* value;
  TimeFormatOptions options;  // format, markType, markSize, numeralType, numeralSize, maxDigit
  const char16_t* expected;
};

TEST(TimeFieldFormatter, Layouts) {
  // Values are read hour first, whatever the layout shows, and missing units are 0. The last
  // option is the width of the leading unit: "1234" in 2 digits keeps 34, and 30 minutes in 3
  // digits become 030. Minutes above 59 are written as they are, and a ten-digit number counts as
  // 0.
  const TimeCase cases[] = {
      {u"9 5 3", {0, 0, 0, 1, 0, 2}, u"09:05:03"},
      {u"9 5 3", {0, 3, 0, 2, 0, 2}, u"9時5分3秒"},
      {u"100 5 3", {0, 4, 0, 1, 0, 3}, u"100時間05分03秒"},
      {u"9 5 3", {1, 1, 1, 0, 1, 2}, u"　９．　５"},
      {u"125 30", {2, 0, 0, 1, 0, 3}, u"030:00"},
      {u"12 34 56", {5, 3, 0, 4, 0, 2}, u"五十六秒"},
      {u"1234", {3, 0, 0, 1, 0, 2}, u"34"},
      {u"7", {0, 0, 0, 1, 0, 2}, u"07:00:00"},
      {u"9 5 3", {0, 0, 0, 1, 0, 0}, u"0:05:03"},
      {u"", {0, 0, 0, 1, 0, 2}, u"00:00:00"},
      {u"", {0, 0, 0, 0, 0, 2}, u" 0: 0: 0"},
      {u"9:5:3", {0, 2, 1, 1, 0, 2}, u"09－05－03"},
      {u"90 90", {1, 9, 0, 2, 0, 2}, u"90時間90分"},
      {u"1234567890 5", {4, 0, 0, 1, 0, 2}, u"05"},
      {u"0 12", {4, 3, 0, 3, 0, 2}, u"一二分"},
  };
  for (const auto& c : cases) {
    CTimeFieldFormatter f;
    EXPECT_EQ(f.Format(c.options, c.value), c.expected) << "expected " << std::u16string(c.expected).size();
  }
}

TEST(TimeFieldFormatter, FreshFormatterComposesThreeUnits) {
  CTimeFieldFormatter f;
  EXPECT_EQ(f.Text(), u"000");
  f.SetFormatValues(6, 0, 0, 1, 0, 2);
  f.SetTime(9, 5, 3);
  EXPECT_EQ(f.Format(), u"953") << "a layout outside 0-5 falls back to the reset one, fill and all";
}

TEST(TimeFieldFormatter, NegativeUnitsAreWrittenAsZero) {
  CTimeFieldFormatter f;
  f.SetFormatValues(0, 0, 0, 1, 0, 2);
  f.SetTime(-1, -2, 3);
  EXPECT_EQ(f.Format(), u"00:00:03");
  // The status is compared whole, so a further bit raised by the two negative units would fail as
  // well.
  EXPECT_EQ(f.Status(), CFieldFormatter::kStatusBit0 | CFieldFormatter::kStatusBit4);
}

}  // namespace
}  // namespace mavo::ovmavo
