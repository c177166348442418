/*
 * Runs two pieces of range work over tables of inputs: the scan that answers for the characters
 * and elements in a piece of text units, and the conversion of characters between their full-width
 * and half-width forms. Scan inputs that hold elements get real headers from CElementEditor, so
 * the scan meets the same units the editor writes. The conversion tests go through one helper that
 * takes attribute records in and hands the output's records back, so the result of one conversion
 * can be fed to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_convert.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {
namespace {

// ---- Crossing check over a piece's units ---------------------------------------------------

std::u16string Element(std::uint16_t type, std::uint32_t flags = 0) {
  // The first call passes a null buffer and returns the length in units, which sizes the string;
  // the second fills it. Both must get the same type and flags, or the measured length would not
  // fit what is written.
  std::u16string units(static_cast<std::size_t>(CElementEditor::BuildElementHeader(nullptr, type, flags, 0, nullptr, 0)), 0);
  static_cast<void>(CElementEditor::BuildElementHeader(units.data(), type, flags, 0, nullptr, 0));  // measured above
  return units;
}

struct CrossCase {
  const char* name;
  std::u16string units;
  // What the scan returns; 0 when nothing in the piece objects.
  std::int32_t answer;
  // What the scan leaves in its out parameter: a break inside the piece sets it even when the
  // return value is 0.
  std::int32_t provisional;
};

TEST(CrossCheckTest, EachPieceAnswersByWhatItHolds) {
  // The control case has nine units of which eight count, so it passes where 123456789 does not.
  // Its literal is split because a hex escape takes in the hex digits that follow it, and 5678
  // would become part of the control character.
  const CrossCase cases[] = {
      {"eight digits", u"12345678", 0, 0},
      {"nine digits", u"123456789", range_check::kCrossTooLong, 0},
      {"controls are not counted", u"1234\x01" u"5678", 0, 0},
      {"a ruby element", u"12" + Element(5), range_check::kCrossRuby, 0},
      {"a field", Element(51) + u"1", range_check::kCrossField, 0},
      {"a correction mark", Element(66), range_check::kCrossCorrection, 0},
      {"a note", Element(25), 0x1010FDB, 0},
      {"an element of another kind", Element(80), range_check::kCrossOtherElement, 0},
      {"a break as the last unit", u"12\n", 0, 0},
      {"a break inside only sets the answer", u"12\n34", 0, range_check::kCrossBreak},
      {"a ninth character replaces the break's answer", u"1234\n56789", range_check::kCrossTooLong,
       range_check::kCrossBreak},
      {"a tag after the break answers for itself", u"1\n2" + Element(9), 0x1010FE6, range_check::kCrossBreak},
      {"a group element alone is allowed", Element(80, 0x200), 0, 0},
      {"a group element after characters", u"1" + Element(80, 0x200), range_check::kCrossGroup, 0},
      {"a group element that does not end the piece", Element(80, 0x200) + u"1", range_check::kCrossGroup, 0},
  };
  for (const CrossCase& c : cases) {
    // Starts at 0 for each row, so a break found in one row cannot show up in the next.
    std::int32_t provisional = 0;
    EXPECT_EQ(ScanCrossPiece(c.units.data(), static_cast<std::int32_t>(c.units.size()), provisional), c.answer)
        << c.name;
    EXPECT_EQ(provisional, c.provisional) << c.name;
  }
}

TEST(CrossCheckTest, ElementKindsHaveTheirAnswers) {
  // Kinds 9 and 25 have the same numbers here as in the scan table above, so a changed answer has
  // to be changed in both. Kinds 7 and 72 raise no objection.
  const std::pair<std::uint16_t, std::int32_t> kinds[] = {
      {5, 0x1010FE2},  {9, 0x1010FE6},  {10, 0x1010FD4}, {11, 0x1010FD3}, {12, 0x1010FE4}, {13, 0x1010FE4},
      {14, 0x1010FE0}, {15, 0x1010FE0}, {21, 0x1010FE3}, {25, 0x1010FDB}, {29, 0x1010FD7}, {48, 0x1010FE1},
      {49, 0x1010FE5}, {54, 0x1010FE5}, {65, 0x1010FDA}, {66, 0x1010FDA}, {7, 0},          {72, 0},
  };
  for (const auto& [kind, answer] : kinds) EXPECT_EQ(CrossElementAnswer(kind), answer) << "kind " << kind;
}

// ---- Code conversion of characters ---------------------------------------------------------

struct ConvertCase {
  const char* name;
  ConvertCodeOptions options;
  std::u16string in;
  std::u16string out;
};

// When given, records is both input and output: it must hold one record per unit of in, and comes
// back with one per output unit, which may be more or fewer.
std::u16string Convert(CCharClassText& text, const ConvertCodeOptions& options, const std::u16string& in,
                       std::vector<CharAttr>* records = nullptr) {
  std::vector<CharAttr> source(in.size());
  if (records) source = *records;
  // Callers reuse one text object for several conversions, so options and output are set afresh
  // before each.
  text.SetOptions(options);
  text.ResetOutput();
  EXPECT_TRUE(text.ConvertCharacters(in.data(), source.data(), static_cast<std::int32_t>(in.size()),
                                     CCharClassText::kNoPrevious));
  if (records) records->assign(text.OutRecords(), text.OutRecords() + text.OutCount());
  return std::u16string(text.OutUnits(), text.OutUnits() + text.OutCount());
}

TEST(ConvertCodeTest, EachClassFollowsItsOwnOption) {
  CCharClassText text(nullptr);
  // In each option 1 asks for half width and 2 for full width; a class whose option is left at its
  // default keeps its units.
  ConvertCodeOptions kanaFull;
  kanaFull.kana = 2;
  ConvertCodeOptions romanFull;
  romanFull.roman = 2;
  ConvertCodeOptions kanaHalf;
  kanaHalf.kana = 1;
  ConvertCodeOptions digitsFull;
  digitsFull.numeric = 2;
  ConvertCodeOptions spaceHalf;
  spaceHalf.space = 1;
  const ConvertCase cases[] = {
      {"kana and voicing mark become one unit", kanaFull, u"\uFF76\uFF9E\uFF71", u"\u30AC\u30A2"},
      {"an apostrophe between letters goes with them", romanFull, u"a'b", u"\uFF41\uFF07\uFF42"},
      {"an apostrophe after a digit is a symbol", romanFull, u"1'", u"1'"},
      {"a prolonged sound mark after kana goes with the kana", kanaHalf, u"\u30AB\u30FC", u"\uFF76\uFF70"},
      {"only digits", digitsFull, u"a1", u"a\uFF11"},
      {"spaces", spaceHalf, u"\u3000x\u3000", u" x "},
      {"nothing asked", ConvertCodeOptions{}, u"\uFF76\uFF9Ea", u"\uFF76\uFF9Ea"},
  };
  for (const ConvertCase& c : cases) EXPECT_EQ(Convert(text, c.options, c.in), c.out) << c.name;
}

TEST(ConvertCodeTest, ASymbolWithoutTheOtherFormIsScaledAndUnscaled) {
  CCharClassText text(nullptr);
  ConvertCodeOptions half;
  half.symbol = 1;
  std::vector<CharAttr> records(2);
  EXPECT_EQ(Convert(text, half, u"\u203B\uFF01", &records), u"\u203B!");
  EXPECT_EQ(records[0].horzRatio, 50) << "kept its code at half width";
  EXPECT_EQ(records[0].vertRatio, 100);
  EXPECT_NE(records[0].flags & kCharAttrMayDiffer, 0u);
  EXPECT_EQ(records[1].horzRatio, 0) << "a symbol with a half form converts instead";
  ConvertCodeOptions full;
  full.symbol = 2;
  // The records still carry the 50 and 100 ratios of the half-width pass. That is the point of the
  // second pass: asking for full width has to take the scaling off again.
  records.resize(2);
  EXPECT_EQ(Convert(text, full, u"\u203B!", &records), u"\u203B\uFF01");
  EXPECT_EQ(records[0].horzRatio, 0);
  EXPECT_EQ(records[0].vertRatio, 0);
}

TEST(ConvertCodeTest, VoicedKanaSplitIntoTwoUnitsEachWithTheSourceRecord) {
  CCharClassText text(nullptr);
  ConvertCodeOptions half;
  half.kana = 1;
  // One source record for one unit; the helper resizes the vector to the two units that come out.
  std::vector<CharAttr> records(1);
  records[0].charSize = 300;
  EXPECT_EQ(Convert(text, half, u"\u30AC", &records), u"\uFF76\uFF9E");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].charSize, 300);
}

}  // namespace
}  // namespace mavo::ovmavo
