// The number-format code language in both directions: the codes a format
// value array gives, the arrays a code gives back, where the two meet and the
// documented places where they do not, and the walks that must end on
// damaged codes.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "macro-library/charts/number_format_language.h"
#include "macro-library/charts/number_format_reader.h"
#include "macro-library/charts/number_format_writer.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using Field = std::pair<std::u16string_view, std::variant<std::int32_t, bool, std::u16string_view>>;

FormatValueArray Values(std::initializer_list<Field> fields) {
  FormatValueArray values;
  for (const auto& [key, value] : fields) {
    if (const auto* n = std::get_if<std::int32_t>(&value)) values.Set(key, FormatValue::Number(*n));
    if (const auto* b = std::get_if<bool>(&value)) values.Set(key, FormatValue::Bool(*b));
    if (const auto* t = std::get_if<std::u16string_view>(&value)) values.Set(key, FormatValue::Text(std::u16string(*t)));
  }
  return values;
}

FormatValueArray With(FormatValueArray values, std::initializer_list<Field> fields) {
  const FormatValueArray changes = Values(fields);
  for (const auto& [key, value] : changes.Entries()) values.Set(key, value);
  return values;
}

std::u16string Code(const FormatValueArray& values) {
  std::u16string code;
  FormatArrayToCode(values, code);
  return code;
}

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(std::u16string(text)); }

// The plain number of the dialog's first page.
const FormatValueArray kPlain = Values({{u"Type", 1},
                                        {u"Group", 2},
                                        {u"Sep", 2},
                                        {u"DecPl", 2},
                                        {u"Minus", u"-"},
                                        {u"Plus", u"(なし)"},
                                        {u"SignPos", 1},
                                        {u"Zero", 2},
                                        {u"FillChar", u"(なし)"},
                                        {u"EnableIntPl", false},
                                        {u"Symbol", u"(なし)"},
                                        {u"Color", -1},
                                        {u"Unit", 1}});
const FormatValueArray kDate = Values({{u"Type", 2},
                                       {u"Group", 2},
                                       {u"NumType", 2},
                                       {u"DateOrder", 1},
                                       {u"Year", 1},
                                       {u"Month", 1},
                                       {u"Week", 1},
                                       {u"DateSep", 1}});
const FormatValueArray kTime =
    Values({{u"Type", 3}, {u"Group", 3}, {u"NumType", 2}, {u"TimeOrder", 1}, {u"AMPM", 1}, {u"TimeSep", 1}});
const FormatValueArray kElapsed =
    Values({{u"Type", 5}, {u"Order", 1}, {u"Sec", false}, {u"NumType", 2}, {u"Sep", 1}, {u"Unit", 1}});

struct WriterCase {
  const char* what;
  FormatValueArray values;
  std::u16string_view code;
};

TEST(NumberFormatWriter, EachTypeWritesTheCodeItsValuesStandFor) {
  const WriterCase cases[] = {
      {"only Type 1", Values({{u"Type", 1}}), u"[L;General]"},
      {"plain", kPlain, u"#,##0.00"},
      {"minus sign", With(kPlain, {{u"Minus", u"▲"}}), u"#,##0.00;!▲#,##0.00"},
      {"colour", With(kPlain, {{u"Color", 255}}), u"#,##0.00;[C;R255G0B0]!-#,##0.00"},
      {"colour bytes", With(kPlain, {{u"Color", 0x3080FF}}), u"#,##0.00;[C;R255G128B48]!-#,##0.00"},
      {"currency", With(kPlain, {{u"Symbol", u"$"}, {u"SymbolPos", 1}}), u"$#,##0.00"},
      {"bracketed", With(kPlain, {{u"Symbol", u"( )"}}), u"!(#,##0.00!);!(!-#,##0.00!)"},
      {"large units", With(kPlain, {{u"Sep", 3}, {u"DecPl", 0}}),
       u"[V;3]#\"垓\"####\"京\"####\"兆\"####\"億\"####\"万\"####;[V;3]!-#\"垓\"####\"京\"####\"兆\"####\"億\"####"
       u"\"万\"####;[V;3]0"},
      {"zero by #", With(kPlain, {{u"Zero", 1}}), u"#,##0.00;!-#,##0.00;#"},
      {"zero with ±", With(kPlain, {{u"Zero", 3}}), u"#,##0.00;!-#,##0.00;!±#,##0.00"},
      {"zero as -", With(kPlain, {{u"Zero", 4}}), u"#,##0.00;!-#,##0.00;!-#"},
      {"plus sign", With(kPlain, {{u"Plus", u"+"}}), u"!+#,##0.00;!-#,##0.00;#,##0.00"},
      {"yen after", With(kPlain, {{u"Symbol", u"円"}, {u"SymbolPos", 2}}), u"#,##0.00!円"},
      {"quoted literal", With(kPlain, {{u"Symbol", u"ドル"}, {u"SymbolPos", 2}, {u"SignPos", 2}, {u"Minus", u"▲"}}),
       u"#,##0.00\"ドル\";#,##0.00\"▲ドル\""},
      {"percent", With(kPlain, {{u"Unit", 2}}), u"#,##0.00%"},
      {"thousands", With(kPlain, {{u"Unit", 4}}), u"#,##0.00,,"},
      {"exponent", With(kPlain, {{u"Group", 3}, {u"Sep", 1}}), u"0.00E+00"},
      {"fixed places", With(kPlain, {{u"Sep", 1}, {u"EnableIntPl", true}, {u"IntPl", 4}, {u"FillChar", u"0"}}),
       u"0000.00"},
      {"grouped fixed places", With(kPlain, {{u"EnableIntPl", true}, {u"IntPl", 5}, {u"FillChar", u"0"}}),
       u"[?;0]??,??0.00"},
      {"two fixed places", With(kPlain, {{u"EnableIntPl", true}, {u"IntPl", 2}, {u"FillChar", u"0"}}),
       u"[?;0]#,#?0.00"},
      {"fill character", With(kPlain, {{u"Sep", 1}, {u"FillChar", u"x"}}), u"*x0.00"},
      {"date", kDate, u"yyyy/mm/dd"},
      {"date in units", With(kDate, {{u"DateSep", 6}}), u"yyyy\"年\"mm\"月\"dd\"日\""},
      {"day alone", With(kDate, {{u"NumType", 1}, {u"DateOrder", 10}}), u"[D;2]d"},
      {"year and month", With(kDate, {{u"NumType", 1}, {u"DateOrder", 4}, {u"Year", 2}, {u"Month", 2}, {u"DateSep", 2},
                                      {u"Week", 3}}),
       u"y!.mmm www"},
      {"abbreviated month", With(kDate, {{u"DateOrder", 6}, {u"Month", 3}, {u"DateSep", 4}}), u"mmm!.! dd"},
      {"numeral form", With(kDate, {{u"NumType", 4}, {u"Week", 2}}), u"[N;1]yyy/m/d !(W!)"},
      {"time", kTime, u"[D;2]hh:nn:ss"},
      {"time am/pm after", With(kTime, {{u"AMPM", 3}, {u"AMPMPos", 2}}), u"hh:nn:ss [S;p;\"am\";\"pm\"]"},
      {"time 午前 before",
       With(kTime, {{u"AMPM", 4}, {u"AMPMPos", 1}, {u"TimeOrder", 2}, {u"TimeSep", 4}, {u"NumType", 3}}),
       u"[S;p;\"午前\";\"午後\"] HH\"時\"NN\"分\""},
      {"time P", With(kTime, {{u"AMPM", 2}, {u"AMPMPos", 2}, {u"TimeOrder", 2}, {u"NumType", 1}}), u"h:n P"},
      {"date then time", With(kDate, {{u"Type", 4}, {u"Group", 4}, {u"TimeOrder", 2}, {u"AMPM", 1}, {u"TimeSep", 1}}),
       u"yyyy/mm/dd hh:nn"},
      {"time then date", With(kDate, {{u"Type", 4}, {u"Group", 5}, {u"TimeOrder", 2}, {u"AMPM", 1}, {u"TimeSep", 1}}),
       u"hh:nn yyyy/mm/dd"},
      {"date and time numeral form once", With(kDate, {{u"Type", 4}, {u"Group", 4}, {u"NumType", 4}, {u"TimeOrder", 2}}),
       u"[N;1]yyy/m/d h:n"},
      {"day and clock both marked", With(kDate, {{u"Type", 4}, {u"Group", 4}, {u"DateOrder", 10}, {u"TimeOrder", 2}}),
       u"[D;2]dd hh:nn"},
      {"general date", With(kDate, {{u"Type", 4}, {u"Group", 1}}), u"[L;General Date]"},
      {"date and time without a code", With(kDate, {{u"Type", 4}, {u"Group", 3}}), u""},
      {"elapsed", With(kElapsed, {{u"Sec", true}}), u"hh:nn:ss.ss"},
      {"elapsed hours and minutes in units",
       With(kElapsed, {{u"Order", 2}, {u"Sep", 4}, {u"Unit", 3}, {u"NumType", 1}}), u"[I;3]h\"時間\"n\"分\""},
      {"elapsed seconds", With(kElapsed, {{u"Order", 6}, {u"Sep", 7}, {u"NumType", 1}}), u"s\"sec\""},
      {"elapsed minutes and seconds", With(kElapsed, {{u"Order", 3}, {u"Sep", 2}}), u"nn!.ss"},
      {"elapsed numeral form", With(kElapsed, {{u"Order", 5}, {u"Sep", 5}, {u"Unit", 2}, {u"NumType", 5}}),
       u"[N;2][I;4]n!'"},
      {"angle", Values({{u"Type", 6}, {u"Order", 1}, {u"NumType", 1}, {u"Sep", 1}, {u"Unit", 1}}),
       u"[A;2]h\"度\"n\"分\"s\"秒\""},
      {"angle signs", Values({{u"Type", 6}, {u"Order", 2}, {u"NumType", 2}, {u"Sep", 2}, {u"Unit", 2}}),
       u"[A;1]hh!ﾟnn!'"},
      {"named", Values({{u"Type", 8}, {u"Name", u"Currency"}}), u"[L;Currency]"},
      {"named without a name", Values({{u"Type", 8}}), u""},
      {"type 7", Values({{u"Type", 7}, {u"Name", u"x"}}), u""},
      {"indexes past the tables",
       Values({{u"Type", 2}, {u"Group", 2}, {u"DateOrder", 99}, {u"NumType", 9}, {u"DateSep", -3}}), u""},
      {"elapsed indexes past the tables", Values({{u"Type", 5}, {u"Order", 99}, {u"Sep", 99}, {u"NumType", 0}}), u""},
  };
  for (const WriterCase& c : cases) EXPECT_EQ(Utf8(Code(c.values)), Utf8(c.code)) << c.what;
}

TEST(NumberFormatWriter, FiscalPeriodsTakeTheirRowAndTheCarriedNumbers) {
  auto fiscal = [](std::int32_t order, std::int32_t row, std::int32_t first, std::int32_t second) {
    FormatValueArray v = Values({{u"Type", 2}, {u"Group", 6}, {u"NumType", 1}, {u"DateOrder", order}, {u"Year", 1},
                                 {u"DateSep", 6}});
    v.SetPeriod(1, FormatValue::Number(row));
    v.SetPeriod(2, FormatValue::Number(first));
    v.SetPeriod(3, FormatValue::Number(second));
    return v;
  };
  EXPECT_EQ(Utf8(Code(fiscal(11, 1, 4, 1))), Utf8(u"[Q;2;4;1]yyy\"年\" [S;q;\"上\";\"下\"]\"期\""));
  EXPECT_EQ(Utf8(Code(fiscal(12, 2, 4, 1))), Utf8(u"[Q;2;4;1][S;q;\"上\";\"下\"]\"半期\""));
  EXPECT_EQ(Utf8(Code(fiscal(12, 4, 1, 1))), Utf8(u"[Q;4;1;1]\"第\"q\"四半期\""));
  EXPECT_EQ(Utf8(Code(fiscal(12, 5, 4, 1))), Utf8(u"[Q;12;4;1]m\"月度\""));
  // A row past the table writes no names and never reads past it.
  EXPECT_EQ(Utf8(Code(fiscal(12, 40, 4, 1))), Utf8(u"[Q;0;4;1]m"));
}

TEST(NumberFormatWriter, TheArrayIsLeftAsItCameAndAMissingTypeKeepsTheText) {
  const FormatValueArray values = Values({{u"Type", 1}, {u"Group", 2}});
  const std::size_t before = values.Entries().size();
  std::u16string code;
  FormatArrayToCode(values, code);
  EXPECT_EQ(values.Entries().size(), before);
  // Defaults of type 1 include a colour of 1, not -1: it asks for a negative section.
  EXPECT_EQ(Utf8(code), "0;[C;R1G0B0]!-0");

  std::u16string kept = u"as it came";
  FormatArrayToCode(Values({{u"Group", 2}}), kept);
  EXPECT_EQ(Utf8(kept), "as it came");

  FormatValueArray filled = Values({{u"Type", 5}, {u"Order", 3}});
  FillFormatDefaults(filled);
  EXPECT_EQ(filled.Long(u"Order"), 3);
  EXPECT_EQ(filled.Find(u"Sec")->kind, FormatValue::Kind::kBool);
  EXPECT_EQ(filled.Long(u"Unit"), 1);
}

TEST(NumberFormatWriter, QuotingAndColourBytes) {
  for (const auto& [in, out] : {std::pair<std::u16string_view, std::u16string_view>{u"", u""},
                                {u"円", u"!円"},
                                {u"ドル", u"\"ドル\""},
                                {u"a\"b", u"\"a\"b\""}}) {
    std::u16string text(in);
    QuoteFormatText(text);
    EXPECT_EQ(Utf8(text), Utf8(out));
  }
  EXPECT_EQ(ColorToRgbArray(0x102030), (std::array<std::int32_t, 3>{0x30, 0x20, 0x10}));
  EXPECT_FALSE(ColorToRgbArray(-1));
  EXPECT_FALSE(ColorToRgbArray(0x1000000));
}

// ---- Reading --------------------------------------------------------------------

std::string Shown(const FormatValueArray& values) {
  std::string out;
  for (const auto& [key, v] : values.Entries()) {
    out += Utf8(key) + "=";
    switch (v.kind) {
      case FormatValue::Kind::kNumber: out += std::to_string(v.number); break;
      case FormatValue::Kind::kBool: out += v.truth ? "true" : "false"; break;
      case FormatValue::Kind::kText: out += "'" + Utf8(v.text) + "'"; break;
      case FormatValue::Kind::kList:
        out += "(";
        for (const FormatValue& item : v.items) out += std::to_string(item.number) + ",";
        out += ")";
        break;
      default: out += "empty"; break;
    }
    out += " ";
  }
  return out;
}

std::string Read(std::u16string_view code) {
  const auto values = FormatCodeToArray(code, PlainFormatRuntime());
  return values ? Shown(*values) : "no array";
}

constexpr const char* kPlainRead =
    "Type=1 Group=2 DecPl=0 Minus='-' Plus='(なし)' SignPos=1 Zero=2 Sep=2 Unit=1 FillChar='(なし)' IntPl=0 "
    "EnableIntPl=false Symbol='(なし)' SymbolPos=1 Color=-1 ";

TEST(NumberFormatReader, CodesGiveTheValuesTheyStandFor) {
  const std::pair<std::u16string_view, std::string> cases[] = {
      {u"#,##0", kPlainRead},
      {u"#,##0;!▲#,##0",
       "Type=1 Group=2 DecPl=0 Minus='▲' Plus='(なし)' SignPos=1 Zero=2 Sep=2 Unit=1 FillChar='(なし)' IntPl=0 "
       "EnableIntPl=false Symbol='(なし)' SymbolPos=1 Color=-1 "},
      {u"yyyy/mm/dd",
       "Type=2 Group=2 NumType=2 Period=empty DateOrder=1 Year=1 Month=1 Week=1 DateSep=1 TimeOrder=1 AMPM=1 "
       "AMPMPos=1 TimeSep=1 "},
      {u"[D;2]hh:nn:ss",
       "Type=3 Group=3 NumType=2 Period=empty DateOrder=0 Year=1 Month=1 Week=1 DateSep=1 TimeOrder=1 AMPM=1 "
       "AMPMPos=1 TimeSep=1 "},
      {u"hh:nn:ss", "Type=5 Order=1 Sec=false NumType=2 Sep=1 Unit=1 "},
      {u"[A;2]h\"度\"n\"分\"s\"秒\"", "Type=6 Order=1 NumType=1 Sep=1 Unit=1 "},
      {u"[L;Currency]", "Type=8 Name='Currency' "},
      {u"[L;GENERAL]",
       "Type=1 Name='GENERAL' Group=1 DecPl=0 Minus='-' Plus='(なし)' SignPos=1 Zero=2 Sep=1 FillChar='(なし)' "
       "IntPl=0 EnableIntPl=0 Symbol='(なし)' SymbolPos=1 Color=-1 Unit=1 "},
      {u"[L;general date]",
       "Type=2 Name='general date' Group=1 NumType=1 DateOrder=1 Year=1 Month=1 Week=1 Period=empty DateSep=1 "},
      // Full-width letters fold their case, not their width.
      {u"[L;Ｇｅｎｅｒａｌ]", "Type=8 Name='Ｇｅｎｅｒａｌ' "},
      {u"\"abc\"", "no array"},
      {u"\"a\";\"b\"", "no array"},
      {u"", "no array"},
      {u"@", "no array"},
  };
  for (const auto& [code, shown] : cases) EXPECT_EQ(Read(code), shown) << Utf8(code);
}

TEST(NumberFormatReader, TheThirdSectionSetsZeroOnlyWhenItHoldsADigitPlace) {
  const std::pair<std::u16string_view, std::int32_t> cases[] = {
      {u"#,##0;!▲#,##0;!±#,##0", 3}, {u"#,##0;!▲#,##0;!-#", 4}, {u"#,##0;!▲#,##0;#", 1},
      {u"#,##0;!▲#,##0;\"ゼロ\"", 2}, {u"#,##0;!▲#,##0", 2},
  };
  for (const auto& [code, zero] : cases) {
    const auto values = FormatCodeToArray(code, PlainFormatRuntime());
    ASSERT_TRUE(values) << Utf8(code);
    EXPECT_EQ(values->Long(u"Zero"), zero) << Utf8(code);
  }
}

TEST(NumberFormatReader, SemicolonsInQuotesEscapesAndBracketsDoNotSplit) {
  EXPECT_EQ(SplitFormatSections(u"[S;p;\"am\";\"pm\"]hh").size(), 1u);
  const auto sections = SplitFormatSections(u"\"a;b\"0;!;0;");
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(Utf8(sections[0]), "\"a;b\"0");
  EXPECT_EQ(Utf8(sections[1]), "!;0");
  EXPECT_EQ(Utf8(sections[2]), "");
  // An unclosed bracket ends the walk: the rest is one section.
  EXPECT_EQ(SplitFormatSections(u"0;[C;R1;0").size(), 2u);

  EXPECT_EQ(FindClosingQuote(u"\"ab\"c"), 4u);
  EXPECT_EQ(FindClosingQuote(u"\"a\"\"b\"c"), 6u);
  EXPECT_EQ(FindClosingQuote(u"\"abc"), 5u);

  EXPECT_EQ(ClassifyFormatSection(u"dd"), kSectionClock);
  EXPECT_EQ(ClassifyFormatSection(u"hh:nn"), kSectionClock);
  EXPECT_EQ(ClassifyFormatSection(u"[D;2]dd"), kSectionDateTime);
  EXPECT_EQ(ClassifyFormatSection(u"[Q;2;4;1]"), kSectionFiscal);
  EXPECT_EQ(ClassifyFormatSection(u"0.0E+0"), kSectionNumber);
  EXPECT_EQ(ClassifyFormatSection(u"\"#\"!#"), kSectionNone);
}

TEST(NumberFormatReader, ColourNamesInBothLanguagesAndNumbersClampedToAByte) {
  const std::pair<std::u16string_view, std::int32_t> cases[] = {
      {u"Red", 0x0000FF},       {u"赤", 0x0000FF},       {u"blue", 0xFF0000},    {u"ＹＥＬＬＯＷ", 0},
      {u"水", 0xFFFF00},        {u"R0G128B255", 0xFF8000}, {u"G16", 0x001000},   {u"R99999999999999999999G0B0", 0xFF},
      {u"B300R-5", 0xFF0000},
  };
  for (const auto& [text, colour] : cases) EXPECT_EQ(ParseColorSpec(text, PlainFormatRuntime()), colour) << Utf8(text);
  const auto values = FormatCodeToArray(u"#,##0;[C;緑]!-#,##0", PlainFormatRuntime());
  ASSERT_TRUE(values);
  EXPECT_EQ(values->Long(u"Color"), 0x00FF00);
}

TEST(NumberFormatReader, WriterAndReaderMeetOnTheWrittenCodes) {
  const FormatValueArray arrays[] = {
      kPlain,
      With(kPlain, {{u"Minus", u"▲"}}),
      With(kPlain, {{u"Color", 255}}),
      With(kPlain, {{u"Symbol", u"$"}, {u"SymbolPos", 1}}),
      With(kPlain, {{u"Symbol", u"( )"}}),
      With(kPlain, {{u"Sep", 3}, {u"DecPl", 0}}),
      With(kPlain, {{u"Zero", 1}}),
      With(kPlain, {{u"Zero", 3}}),
      With(kPlain, {{u"Zero", 4}}),
      With(kPlain, {{u"Plus", u"+"}}),
      With(kPlain, {{u"Symbol", u"円"}, {u"SymbolPos", 2}}),
      With(kPlain, {{u"Symbol", u"ドル"}, {u"SymbolPos", 2}, {u"SignPos", 2}, {u"Minus", u"▲"}}),
      kDate,
      With(kDate, {{u"DateSep", 6}}),
      With(kDate, {{u"NumType", 1}, {u"DateOrder", 10}}),
      kTime,
      With(kTime, {{u"AMPM", 3}, {u"AMPMPos", 2}}),
      With(kElapsed, {{u"Sec", true}}),
      With(kElapsed, {{u"Order", 2}, {u"Sep", 4}, {u"Unit", 3}, {u"NumType", 1}}),
      Values({{u"Type", 6}, {u"Order", 1}, {u"NumType", 1}, {u"Sep", 1}, {u"Unit", 1}}),
  };
  for (const FormatValueArray& values : arrays) {
    const std::u16string code = Code(values);
    const auto back = FormatCodeToArray(code, PlainFormatRuntime());
    ASSERT_TRUE(back) << Utf8(code);
    EXPECT_EQ(Utf8(Code(*back)), Utf8(code));
  }
}

TEST(NumberFormatReader, TheDocumentedMismatchesStayAsTheyAre) {
  // "[L;General Date]" reads as a date of group 1, which writes no code.
  const auto generalDate = FormatCodeToArray(u"[L;General Date]", PlainFormatRuntime());
  ASSERT_TRUE(generalDate);
  EXPECT_EQ(generalDate->Long(u"Type"), 2);
  EXPECT_EQ(Utf8(Code(*generalDate)), "");
  // A fiscal-period code reads the year token's number + 1.
  const auto fiscal = FormatCodeToArray(u"[Q;2;4;1]yyy\"年\" [S;q;\"上\";\"下\"]\"期\"", PlainFormatRuntime());
  ASSERT_TRUE(fiscal);
  EXPECT_EQ(Shown(*fiscal),
            "Type=2 Group=6 NumType=1 Period=(1,4,1,) DateOrder=11 Year=2 Month=1 Week=1 DateSep=6 TimeOrder=1 "
            "AMPM=1 AMPMPos=1 TimeSep=1 ");
  // A month run met first gives numeral row 3, a day run row 1, whatever the length.
  EXPECT_EQ(FormatCodeToArray(u"mm/dd", PlainFormatRuntime())->Long(u"NumType"), 3);
  EXPECT_EQ(FormatCodeToArray(u"[D;2]dddd", PlainFormatRuntime())->Long(u"NumType"), 1);
  // A zero section after an empty negative section is not read.
  EXPECT_EQ(FormatCodeToArray(u"#,##0;;!-#", PlainFormatRuntime())->Long(u"Zero"), 2);
}

TEST(NumberFormatReader, UnclosedBracketsInsideASectionEndTheWalk) {
  for (const std::u16string_view code :
       {u"#,##0[C;R255", u"0.0[?", u"hh:nn[I;", u"[A;1]h[N", u"yyyy[Q;1", u"[L;Name", u"0[", u"\"", u"!"}) {
    static_cast<void>(FormatCodeToArray(code, PlainFormatRuntime()));
  }
  const auto values = FormatCodeToArray(u"#,##0[C;R255", PlainFormatRuntime());
  ASSERT_TRUE(values);
  EXPECT_EQ(values->Long(u"Color"), 255);
}

}  // namespace
}  // namespace mavo::mavolib
