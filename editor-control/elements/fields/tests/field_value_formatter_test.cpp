/*
 * Checks how a field's payload turns into shown text, first with the formatter alone and a fixed
 * clock, then through an element editor on a real document. The payload's input way decides
 * whether the stored value, the clock or the last printing is shown. The helpers build payloads in
 * the layout that the formatter reads back.
 */
#include "editor-control/elements/fields/field_value_formatter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "editor-control/model/element_editor.h"
#include "editor-control/model/tests/text_part_fixture.h"

namespace mavo::ovmavo {
namespace {

using namespace value_field;

// Counted by FixedNow and set to 0 at the start of the test that uses it, so that the number of
// clock reads can be checked at the end.
int gClockReads = 0;
CFieldValueFormatter::Now FixedNow() {
  ++gClockReads;
  return {{2026, 12, 15}, {9, 5, 3}};
}

// The stored date is written whatever the input way is, so a case can give a field that follows
// the clock an old date and show that it is passed over. The string must have its full length
// before the writers fill in their units.
std::u16string DatePayload(std::int16_t inputWay, const DateFormatOptions& o, const DateValue& stored) {
  std::u16string p(kDateUnits, u'\0');
  WriteDateOptions(p, o);
  SetInputWay(p, inputWay);
  WriteDate(p, stored);
  return p;
}

std::u16string TimePayload(std::int16_t inputWay, const TimeFormatOptions& o, const TimeValue& stored) {
  std::u16string p(kTimeUnits, u'\0');
  WriteTimeOptions(p, o);
  SetInputWay(p, inputWay);
  WriteTime(p, stored);
  return p;
}

// A date or time shows what was typed, or the document's date and time,
// read once and kept; the last printing of a document without a file is
// 0, 0, 0, whatever the field kept.
TEST(FieldValueFormatter, ResultsFollowTheInputWay) {
  gClockReads = 0;
  CFieldValueFormatter f(&FixedNow);
  const DateFormatOptions date{0, 1, 0, 0, 0, 0, 1, 0};  // 1998/01/05
  const TimeFormatOptions time{0, 0, 0, 1, 0, 2};        // 09:05:03
  // The answer is the length of the text, as 10 for "1998/01/05", or 0 or kNotAvailable with the
  // text left alone. The typed 100 hours show as 00 because the layout keeps two digits. The
  // payload cut short holds just the input way of a current value.
  const struct {
    const char* name;
    std::uint16_t kind;
    std::u16string payload;
    std::int32_t answer;
    std::u16string text;
  } cases[] = {
      {"typed date", 51, DatePayload(kTypedValue, date, {1998, 1, 5}), 10, u"1998/01/05"},
      {"current date", 51, DatePayload(kCurrentValue, date, {1998, 1, 5}), 10, u"2026/12/15"},
      {"current date in an era", 51, DatePayload(kCurrentValue, {0, 3, 0, 0, 3, 0, 2, 0}, {}), 10, u"令和8年12月15日"},
      {"last print date of no file", 51, DatePayload(kLastPrintValue, date, {1998, 1, 5}), 10, u"0000/00/00"},
      {"typed time", 52, TimePayload(kTypedValue, time, {100, 0, 0}), 8, u"00:00:00"},
      {"current time", 52, TimePayload(kCurrentValue, time, {}), 8, u"09:05:03"},
      {"a payload cut short", 52, u"\x4", CFieldValueFormatter::kNotAvailable, u"keep"},
      {"page number: its own formatting", 53, u"", 0, u"keep"},
      {"document information", 54, u"", CFieldValueFormatter::kNotAvailable, u"keep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand so that a refused kind shows that it left the caller's text as it was.
    std::u16string text = u"keep";
    EXPECT_EQ(f.FormatField(c.kind, c.payload, 0, text), c.answer);
    EXPECT_EQ(text, c.text);
  }
  // Three cases follow the clock, two dates and a time, and share one reading.
  EXPECT_EQ(gClockReads, 1);
}

class DocumentFieldsTest : public testing::TextPartFixture {};

// The element editing of a document made with the control's parts formats a
// date that follows the clock: the local date, as the document reads it.
TEST_F(DocumentFieldsTest, AnEditorOnTheDocumentRefreshesADateThatFollowsTheClock) {
  ASSERT_NE(dynamic_cast<CFieldValueFormatter*>(model().GetFieldFormatting()), nullptr);
  const std::u16string payload = DatePayload(kCurrentValue, {0, 1, 0, 0, 0, 0, 1, 0}, {});
  CElementEditor editor(mainText(), &model());
  // The field starts out showing "0", so the date found later can come from the refresh alone.
  ASSERT_GT(editor.InsertElement(0, 51, 0x84, 0, payload.data(), kDateUnits, 0, 1, 1, u"0", nullptr, nullptr), 0);
  EXPECT_GT(editor.RefreshDateTimeField(0), 0);
  std::u16string shown;
  ASSERT_GE(editor.GetPartText(0, 0, shown), 0);
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // Three ints of up to 11 characters, two slashes and the end mark need 36, so the text fits
  // whatever the values are.
  char expected[40];
  std::snprintf(expected, sizeof expected, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  EXPECT_EQ(shown, std::u16string(expected, expected + 10));
}

}  // namespace
}  // namespace mavo::ovmavo
