// Date and time variables in a form's texts, at a set moment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sgml-library/fixedform/system_variables.h"
#include "sgml-ui/common/system_variable_table.h"

namespace mavo::sgml {
namespace {

SystemVariableTime At(std::int32_t y, std::int32_t mo, std::int32_t d, std::int32_t wd, std::int32_t h,
                      std::int32_t mi, std::int32_t s) {
  return SystemVariableTime{y, mo, d, wd, h, mi, s};
}

TEST(SystemVariables, NamesGiveTheirPartsOfTheMoment) {
  const SystemVariableTime t = At(2026, 12, 12, 6, 13, 5, 7);
  struct Case {
    const char16_t* text;
    const char16_t* expanded;
  };
  const Case cases[] = {
      {u"<<日付１>>", u"2026年12月12日"},
      {u"<<日付２>>", u"令和8年12月12日"},
      {u"<<時刻１>>", u"13時5分7秒"},
      {u"<<時刻２>>", u"午後1時5分7秒"},
      {u"<<西暦年１>>", u"2026"},
      {u"<<西暦年２>>", u"26"},
      {u"<<和暦年>>", u"8"},
      {u"<<月１>>/<<日１>>", u"12/12"},
      {u"<<曜日１>><<曜日２>>", u"土Sat"},
      {u"<<時１>>,<<時２>>,<<分１>>,<<秒１>>", u"13,午後1,5,7"},
      {u"a<<日１>>b", u"a12b"},
      {u"<<曜日>>", u"<<曜日>>"},
      {u"<<>>", u"<<>>"},
      {u"<<日付１", u"<<日付１"},
      {u"<<<日付１>>", u"<2026年12月12日"},
      {u"<<日付１ >>", u"<<日付１ >>"},
      {u"<<月1>>", u"<<月1>>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandSystemVariables(c.text, t), c.expanded);
}

TEST(SystemVariables, ANameOverTwentyCharactersNeverMatches) {
  const SystemVariableTime t = At(2026, 1, 2, 5, 3, 4, 5);
  const std::u16string longName = u"<<日付１" + std::u16string(17, u'x') + u">>";
  EXPECT_EQ(ExpandSystemVariables(longName, t), longName);
}

TEST(SystemVariables, HoursOfTheHalfDayAndTwoDigitYears) {
  EXPECT_EQ(ExpandSystemVariables(u"<<時刻２>>", At(2026, 1, 1, 4, 12, 0, 0)), u"午後0時0分0秒");
  EXPECT_EQ(ExpandSystemVariables(u"<<時刻２>>", At(2026, 1, 1, 4, 0, 30, 0)), u"午前0時30分0秒");
  EXPECT_EQ(ExpandSystemVariables(u"<<時２>>", At(2026, 1, 1, 4, 23, 0, 0)), u"午後11");
  EXPECT_EQ(ExpandSystemVariables(u"<<西暦年２>>", At(1999, 1, 1, 5, 0, 0, 0)), u"99");
  EXPECT_EQ(ExpandSystemVariables(u"<<西暦年２>>", At(2005, 1, 1, 6, 0, 0, 0)), u"5");
  EXPECT_EQ(ExpandSystemVariables(u"<<曜日１>><<曜日２>>", At(2005, 1, 1, 9, 0, 0, 0)), u"？???");
}

TEST(SystemVariables, TheEraChangesOnTheFirstOfMay2019) {
  EXPECT_EQ(ExpandSystemVariables(u"<<日付２>>", At(2019, 4, 30, 2, 0, 0, 0)), u"平成31年4月30日");
  EXPECT_EQ(ExpandSystemVariables(u"<<日付２>>", At(2019, 5, 1, 3, 0, 0, 0)), u"令和1年5月1日");
  EXPECT_EQ(ExpandSystemVariables(u"<<和暦年>>", At(1999, 6, 1, 2, 0, 0, 0)), u"11");
  EXPECT_EQ(ExpandSystemVariables(u"<<和暦年>>", At(2026, 12, 29, 2, 0, 0, 0)), u"8");
}

TEST(SystemVariables, TheCountingAndTheFillingCallAgree) {
  const SystemVariableTime t = At(2026, 12, 12, 6, 9, 59, 59);
  const std::u16string text = u"作成 <<日付１>> <<時刻１>>";
  const std::int32_t count = ExpandSystemVariables(nullptr, text, t);
  std::vector<char16_t> buffer(static_cast<std::size_t>(count) + 1, u'x');
  EXPECT_EQ(ExpandSystemVariables(buffer.data(), text, t), count);
  EXPECT_EQ(buffer.back(), u'\0');
  EXPECT_EQ(std::u16string(buffer.data()), u"作成 2026年12月12日 9時59分59秒");
}

}  // namespace
}  // namespace mavo::sgml

namespace mavo::sgml {
namespace {

// What the tool's check lets through is what the expansion replaces, name
// for name, and a text the check refuses keeps its brackets here.
TEST(SystemVariables, TheToolsCheckAndTheExpansionKnowTheSameNames) {
  const SystemVariableTime t{2026, 12, 12, 6, 13, 5, 7};
  const SystemVariableTable table;
  ASSERT_EQ(table.Count(), 15);
  for (std::int32_t i = 0; i < table.Count(); ++i) {
    const std::u16string text = u"<<" + std::u16string(table.Name(i)) + u">>";
    EXPECT_TRUE(table.CheckText(text)) << i;
    EXPECT_NE(ExpandSystemVariables(text, t), text) << i;
    EXPECT_FALSE(table.Description(i).empty()) << i;
  }
  for (const char16_t* unknown : {u"<<日付３>>", u"<<日付>>", u"<<>>"}) {
    EXPECT_FALSE(table.CheckText(unknown));
    EXPECT_EQ(ExpandSystemVariables(unknown, t), unknown);
  }
}

}  // namespace
}  // namespace mavo::sgml
