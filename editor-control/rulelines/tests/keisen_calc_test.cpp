// The formula language of table calculation: which expressions are formulas
// and how many positions they ask for, the order of evaluation, numbers read
// from cell texts, results written as text, and the formula record.

#include "editor-control/rulelines/keisen_calc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// The calculator works on code-page bytes: expressions, cell texts and token texts go through this
// conversion, while prompts and formatted results come back as UTF-16 and are compared as they
// are. The formula record test also relies on a full-width letter taking two bytes here.
std::string Sjis(const std::u16string& text) { return platform::UnicodeToAnsi(text); }

// The position count follows from the operands: a plain name asks for one place, a name led by ＃
// or ％ for two, a constant for none, and the result after ＝ for two. So ％平均＋Ａ＝Ｚ gives 2 + 1 + 2 =
// 5, and Ａ＊1.05＝Ｚ gives 1 + 0 + 2 = 3.
TEST(KeisenCalcExpression, ValidityAndPositions) {
  struct Case {
    std::u16string expression;
    bool valid;
    std::int32_t positions;
  };
  // The edges of the grammar lie close together here. A constant may have 12 digits but not 13; 1月
  // begins with a digit and still counts as a name; a blank inside 単 価 does not split it. A
  // leading minus is taken before a name but refused before a parenthesis, and the result must be
  // one bare name.
  const Case cases[] = {
      {u"Ａ＋Ｂ＝Ｚ", true, 4},
      {u"＃合計＝Ｚ", true, 4},
      {u"％平均＋Ａ＝Ｚ", true, 5},
      {u"Ａ＊1.05＝Ｚ", true, 3},
      {u"－Ａ＋Ｂ＝Ｚ", true, 4},
      {u"（Ａ＋Ｂ）＊Ｃ＝Ｚ", true, 5},
      {u"単 価＊個数＝金額", true, 4},
      {u"1月＋2月＝計", true, 4},
      {u"Ａ＋123456789012＝Ｚ", true, 3},
      {u"Ａ＋Ｂ", false, 0},
      {u"Ａ＋Ｂ＝1", false, 0},
      {u"Ａ＝Ｂ＝Ｃ", false, 0},
      {u"Ａ（Ｂ）＝Ｚ", false, 0},
      {u"（Ａ）Ｂ＝Ｚ", false, 0},
      {u"Ａ＋＊Ｂ＝Ｚ", false, 0},
      {u"－（Ａ）＝Ｚ", false, 0},
      {u"（Ａ＋Ｂ＝Ｚ", false, 0},
      {u"Ａ）＋Ｂ＝Ｚ", false, 0},
      {u"Ａ＋1234567890123＝Ｚ", false, 0},
      {u"＃＋Ａ＝Ｚ", false, 0},
      {u"Ａ＋Ｂ＝Ｚ＋Ｃ", false, 0},
      {u"Ａ＋Ｂ＝－Ｚ", false, 0},
  };
  for (const Case& c : cases) {
    // A new calculator for each row keeps IsValid from showing what an earlier expression left
    // behind.
    CKeisenCalc calc;
    EXPECT_EQ(calc.Tokenize(Sjis(c.expression)), c.valid) << platform::Utf16ToUtf8(c.expression);
    EXPECT_EQ(calc.IsValid(), c.valid);
    if (c.valid) {
      EXPECT_EQ(calc.PositionCount(), c.positions) << platform::Utf16ToUtf8(c.expression);
    }
  }
}

// Repeated division and subtraction tell the two directions apart: 8／4／2 is 1 from the left but
// would be 4 from the right, and 8－4－2 is 2 rather than 6.
TEST(KeisenCalcExpression, OperatorsBindByRankThenFromTheLeft) {
  struct Case {
    std::u16string expression;
    double value;
  };
  const Case cases[] = {
      {u"2＋3＊4＝Ｚ", 14}, {u"（2＋3）＊4＝Ｚ", 20}, {u"8／4／2＝Ｚ", 1}, {u"8－4－2＝Ｚ", 2},
      {u"2＊（3＋4）－1＝Ｚ", 13}, {u"－2＋3＝Ｚ", 1}, {u"10－（2－5）＝Ｚ", 13},
  };
  for (const Case& c : cases) {
    CKeisenCalc calc;
    ASSERT_TRUE(calc.Tokenize(Sjis(c.expression))) << platform::Utf16ToUtf8(c.expression);
    // This reader answers every request with no value, which would leave the result not produced.
    // The rows hold only constants before the ＝, so they still evaluate, which shows that a
    // constant is not asked of the reader.
    const CalcResult r = calc.Evaluate([](const CalcToken&) { return std::optional<CalcNumber>(); });
    EXPECT_TRUE(r.produced);
    EXPECT_FALSE(r.error);
    EXPECT_DOUBLE_EQ(r.value, c.value) << platform::Utf16ToUtf8(c.expression);
  }
}

TEST(KeisenCalcExpression, OperandsComeFromTheReaderAndDivisionByZeroIsAnError) {
  CKeisenCalc calc;
  ASSERT_TRUE(calc.Tokenize(Sjis(u"Ａ／Ｂ＋1＝Ｚ")));
  std::vector<std::string> asked;
  double b = 4;
  // The reader holds b by reference, so the same lambda serves both evaluations, and changing b
  // between them turns the divisor to 0. With b at 4 the result is 10 / 4 + 1 = 3.5.
  auto reader = [&](const CalcToken& t) {
    asked.push_back(t.text);
    return std::optional<CalcNumber>(CalcNumber{t.text == Sjis(u"Ａ") ? 10.0 : b, false});
  };
  CalcResult r = calc.Evaluate(reader);
  EXPECT_DOUBLE_EQ(r.value, 3.5);
  // Only the two names are asked for, from left to right, not the constant 1 or the result Ｚ. The
  // check has to stand before the second evaluation, because the list goes on growing.
  EXPECT_EQ(asked, (std::vector<std::string>{Sjis(u"Ａ"), Sjis(u"Ｂ")}));
  b = 0;  // an empty cell reads as 0
  r = calc.Evaluate(reader);
  // Division by zero counts as a produced result with its error flag set, and is written as a
  // question mark. That differs from an operand that cannot be read, where nothing is produced and
  // there is nothing to write.
  EXPECT_TRUE(r.produced);
  EXPECT_TRUE(r.error);
  EXPECT_EQ(CKeisenCalc::FormatNumber(r.value, r.error, calc.Settings(), CalcTarget::kCell), u"?");
  // An unreachable operand gives no result at all.
  r = calc.Evaluate([](const CalcToken&) { return std::optional<CalcNumber>(); });
  EXPECT_FALSE(r.produced);
}

TEST(KeisenCalcExpression, PromptsFollowThePointingOrder) {
  CKeisenCalc calc;
  ASSERT_TRUE(calc.Tokenize(Sjis(u"＃合計＋Ａ＊1.05＝Ｚ")));
  // ＃合計 takes a start and an end, Ａ one place and Ｚ a start and an end, which makes five prompts;
  // 1.05 adds none. The step count is one less than the positions, hence 4 below.
  EXPECT_EQ(calc.GetPrompts(), (std::vector<std::u16string>{
                                   u"［合計］の始点を指定してください", u"［合計］の終点を指定してください",
                                   u"［Ａ］の位置を指定してください", u"［Ｚ］の始点を指定してください",
                                   u"［Ｚ］の終点を指定してください"}));
  EXPECT_EQ(calc.StepCount(), 4);
  ASSERT_FALSE(calc.Tokenize(Sjis(u"Ａ＋Ｂ")));
  // A refused expression must also drop the prompts of the formula that was accepted before it on
  // the same object.
  EXPECT_TRUE(calc.GetPrompts().empty());
}

TEST(KeisenCalcNumber, CellTextsRead) {
  struct Case {
    std::u16string text;
    double value;
    bool error;
  };
  // Reading skips blanks (4 2 is 42), drops grouping commas and takes ー as a minus. It stops at a
  // character that cannot continue the number, so 12円 is 12 and 5-3 is 5, but a second decimal
  // point makes the whole text 0. Only too many digits are an error: leading zeros do not count,
  // so the 15 characters of 000123456789012 pass as 12 digits.
  const Case cases[] = {
      {u"1,234", 1234, false}, {u"－５", -5, false},     {u"12円", 12, false},        {u"abc", 0, false},
      {u"1.2.3", 0, false},    {u"ー3.50", -3.5, false}, {u".5", 0.5, false},         {u"１，２３４．５", 1234.5, false},
      {u"+7", 7, false},       {u"　4 2", 42, false},    {u"5-3", 5, false},          {u"1234567890123", 0, true},
      {u"000123456789012", 123456789012, false},         {u"0.000000000001", 1e-12, false},
  };
  for (const Case& c : cases) {
    const CalcNumber n = CKeisenCalc::ParseNumber(Sjis(c.text));
    EXPECT_EQ(n.error, c.error) << platform::Utf16ToUtf8(c.text);
    if (!c.error) {
      EXPECT_DOUBLE_EQ(n.value, c.value) << platform::Utf16ToUtf8(c.text);
    }
  }
}

TEST(KeisenCalcNumber, ResultsWritten) {
  struct Case {
    double value;
    CalcSettings settings;
    CalcTarget target;
    std::u16string text;
  };
  // Rows give plain ints and the casts are made once here. Settings not named keep their defaults,
  // so each variant below differs only in what it sets.
  auto S = [](int decimals, int rounding) {
    CalcSettings s;
    s.decimals = static_cast<std::uint8_t>(decimals);
    s.rounding = static_cast<std::uint8_t>(rounding);
    return s;
  };
  CalcSettings commas = S(0, 2);
  commas.commas = true;
  CalcSettings wide = commas;
  wide.fullWidthDigits = true;
  wide.fullWidthComma = true;
  CalcSettings blanks = S(0, 0);
  blanks.trailingBlanks = 2;
  CalcSettings signCommas = S(0, 0);
  signCommas.commas = true;
  CalcSettings widePoint = S(2, 0);
  widePoint.fullWidthDigits = true;
  widePoint.fullWidthComma = true;
  // Rounding 2 cuts off (0.25 to 0.2), while 1 and 3 both give 0.3. Binary 1.1 lies slightly above
  // 1.1, and that excess must not become 1.2 under rounding 3. The limit is 12 digits, decimals
  // included: 123456789.5 with 4 decimals needs 9 + 4 = 13 and becomes a question mark. Commas
  // group digits without counting the sign, so -123 gets none. Trailing blanks go to cells only,
  // and a numeral field also drops commas and full-width forms.
  const Case cases[] = {
      {0.25, S(1, 1), CalcTarget::kCell, u"0.3"},
      {0.25, S(1, 2), CalcTarget::kCell, u"0.2"},
      {0.25, S(1, 3), CalcTarget::kCell, u"0.3"},
      {0.3, S(2, 2), CalcTarget::kCell, u"0.30"},
      {1.1, S(1, 3), CalcTarget::kCell, u"1.1"},
      {1234567.5, S(0, 2), CalcTarget::kCell, u"1234567"},
      {1234567.5, commas, CalcTarget::kCell, u"1,234,567"},
      {1234567.5, wide, CalcTarget::kCell, u"１，２３４，５６７"},
      {1234567.5, wide, CalcTarget::kNumeralField, u"1234567"},
      {-1234, signCommas, CalcTarget::kCell, u"-1,234"},
      {-123, signCommas, CalcTarget::kCell, u"-123"},
      {-123456, signCommas, CalcTarget::kCell, u"-123,456"},
      {0.05, S(2, 0), CalcTarget::kCell, u"0.05"},
      {0.5, S(2, 0), CalcTarget::kCell, u"0.50"},
      {-0.5, widePoint, CalcTarget::kCell, u"－０．５０"},
      {12, blanks, CalcTarget::kCell, u"12  "},
      {12, blanks, CalcTarget::kCharField, u"12"},
      {12, blanks, CalcTarget::kNumeralField, u"12"},
      {2.5, S(0, 1), CalcTarget::kCell, u"3"},
      {2.5, S(0, 3), CalcTarget::kCell, u"3"},
      {2.0, S(0, 3), CalcTarget::kCell, u"2"},
      {999999999999, S(0, 0), CalcTarget::kCell, u"999999999999"},
      {1e12, S(0, 0), CalcTarget::kCell, u"?"},
      {123456789.5, S(4, 0), CalcTarget::kCell, u"?"},
  };
  for (const Case& c : cases) {
    // The error argument is false throughout, so a question mark in this table comes from the
    // digit limit alone. The braces turn the settings into int because a std::uint8_t would be
    // streamed as a character.
    EXPECT_EQ(CKeisenCalc::FormatNumber(c.value, false, c.settings, c.target), c.text)
        << c.value << " decimals " << int{c.settings.decimals} << " rounding " << int{c.settings.rounding};
  }
}

TEST(KeisenCalcFormula, RecordHoldsExpressionStepsAndSettings) {
  CKeisenCalc calc;
  const std::string expression = Sjis(u"Ａ＋Ｂ＝Ｚ");  // 10 bytes, 11 with the NUL: 6 units
  ASSERT_TRUE(calc.Tokenize(expression));
  // Four pairs are given although the record's step count will be 3: the last pair follows the
  // counted ones and is stored as well. Its -2 is looked up again in the record.
  calc.Steps() = {{1, 0}, {1, 0}, {0, 2}, {-2, 0}};
  CalcSettings& s = calc.Settings();
  s.direction = 0;
  s.decimals = 2;
  s.trailingBlanks = 1;
  s.rounding = 3;
  s.commas = true;
  s.keepFormula = true;
  const std::vector<char16_t> record = calc.StoreFormula();
  const std::size_t n = 6;
  const std::size_t steps = 3;
  // The 12 fixed units are the expression length, the step count, the one pair beyond the count
  // and the eight units of the tail. With 6 expression units and 3 counted steps that makes 6 + 6
  // + 12 = 24.
  ASSERT_EQ(record.size(), n + 2 * steps + 12);
  EXPECT_EQ(record[0], n);
  // Expression bytes are packed two to a unit with the first byte in the low half. The casts
  // through unsigned char keep bytes above 0x7F from being sign-extended into the other half.
  EXPECT_EQ(record[1], static_cast<char16_t>(static_cast<unsigned char>(expression[0]) |
                                             (static_cast<unsigned char>(expression[1]) << 8)));
  EXPECT_EQ(record[6], 0) << "the NUL and the padding byte";
  EXPECT_EQ(record[7], steps);
  EXPECT_EQ(record[8 + 2 * 3], static_cast<char16_t>(-2));
  // The eight units after the pairs begin with the direction and the marker 4098, followed by the
  // settings; decimals 2 and rounding 3 can be told apart by their values.
  const std::vector<char16_t> tail(record.end() - 8, record.end());
  EXPECT_EQ(tail, (std::vector<char16_t>{0, 4098, 2, 1, 3, 0, 1, 0}));

  CKeisenCalc loaded;
  // The flag was true in the calculator that wrote the record, so setting it to false here shows
  // whether loading touches it.
  loaded.Settings().keepFormula = false;
  ASSERT_TRUE(loaded.LoadFormula(std::u16string_view(record.data(), record.size())));
  EXPECT_EQ(loaded.Expression(), expression);
  EXPECT_EQ(loaded.StepCount(), 3);
  EXPECT_EQ(loaded.Settings().decimals, 2);
  EXPECT_EQ(loaded.Settings().rounding, 3);
  EXPECT_TRUE(loaded.Settings().commas);
  EXPECT_FALSE(loaded.Settings().keepFormula) << "not part of the record";
  // Writing the record again compares everything at once, including the uncounted last pair, which
  // the checks above do not look at.
  EXPECT_EQ(loaded.StoreFormula(), record);

  std::vector<char16_t> wrongMarker = record;
  // Seven units from the end is the second unit of the tail, where the marker stands.
  wrongMarker[record.size() - 7] = 4097;
  EXPECT_FALSE(loaded.LoadFormula(std::u16string_view(wrongMarker.data(), wrongMarker.size())));
  std::vector<char16_t> cut(record.begin(), record.end() - 1);
  EXPECT_FALSE(loaded.LoadFormula(std::u16string_view(cut.data(), cut.size())));
  // The same record around "A+B", which is no formula.
  std::vector<char16_t> noFormula{2, static_cast<char16_t>(u'A' | (u'+' << 8)), u'B'};
  // The tail of the good record, from its step count on, is appended unchanged. The three bytes of
  // A+B and a NUL fill the two units announced, so the expression itself is the reason for the
  // refusal.
  noFormula.insert(noFormula.end(), record.begin() + 1 + n, record.end());
  EXPECT_FALSE(loaded.LoadFormula(std::u16string_view(noFormula.data(), noFormula.size())));
  EXPECT_EQ(loaded.Expression(), expression) << "a failed load changes nothing";
}

}  // namespace
}  // namespace mavo::ovmavo
