/*
 * Checks the helpers that turn ruled-line data into macro values: mask fields, boolean arrays, the
 * description of a piece and the list of drawn lines. The array tests fill a small struct or mask,
 * call the helper and read the answer back by key or index. Nested arrays are read through views,
 * which are emptied again once their elements have been checked.
 */
#include "editor-control/shell/document/position/keisen_answers.h"

#include <gtest/gtest.h>

#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// Reads an element through a view of it.
template <class Read>
auto ReadElement(const platform::MacroValueRecord* element, Read read) {
  MacroValue view;
  if (element) view.CopyView(*element);
  // The value is taken before the view is emptied, so read must not answer something that points
  // into the view. A null element leaves the view as constructed.
  auto value = read(view);
  view.InitEmpty();
  return value;
}

std::int32_t LongAt(const MacroValue& array, std::u16string_view key) {
  return ReadElement(platform::MacroArrayFindKey(array, key), [](const MacroValue& v) { return v.ToLong(); });
}

bool BoolAt(const MacroValue& array, std::u16string_view key) {
  return ReadElement(platform::MacroArrayFindKey(array, key), [](const MacroValue& v) { return v.ToBool(); });
}

// LongAt and BoolAt answer a value even for a missing key, so absence has to be checked here.
bool HasKey(const MacroValue& array, std::u16string_view key) {
  return platform::MacroArrayFindKey(array, key) != nullptr;
}

TEST(KeisenAnswersTest, PieceMaskFieldPicksTwoBitsByPosition) {
  // Positions 1 to 4 take two bits each from the low end: 0x30 >> 4 is 3 for position 3, 0x40 >> 6
  // is 1 for position 4. Positions outside that range give 0 even with all bits set.
  const struct {
    std::uint8_t mask;
    std::int32_t position;
    std::int32_t field;
  } cases[] = {{0x30, 3, 3}, {0x30, 1, 0}, {0x30, 2, 0}, {0x02, 1, 2}, {0xC0, 4, 3},
               {0x40, 4, 1}, {0xFF, 0, 0}, {0xFF, 5, 0}, {0xFF, -1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(PieceMaskField(c.mask, c.position), c.field) << int{c.mask} << " " << c.position;
  }
}

TEST(KeisenAnswersTest, MaskArraysHoldOneBooleanPerBitFromTheArrayBase) {
  MacroValue status;
  // 0x5 is binary 0101, so bits 0 and 2 are true; the count 4 comes from the last argument, not
  // from the highest set bit.
  SetMaskArray(status, 0x5, 4);
  ASSERT_EQ(platform::MacroArrayCount(status), 4u);
  const bool expected[] = {true, false, true, false};
  for (int j = 0; j < 4; ++j) {
    const auto* element = platform::MacroArrayFindIndex(status, platform::kMacroArrayLowerBound + j);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(ReadElement(element, [](const MacroValue& v) { return v.ToBool(); }), expected[j]) << j;
  }
}

TEST(KeisenAnswersTest, PieceDescriptionNamesChamfersAndSides) {
  KeisenPieceAnswer piece;
  // The 7 checks that a nonzero chamfer other than 1 also reads back as true.
  piece.chamfers = {1, 0, 0, 7};
  piece.sides[5] = {3, 0x00FF00, 1};
  MacroValue result;
  SetPieceDescription(result, piece);
  EXPECT_TRUE(BoolAt(result, u"全角上面取り"));
  EXPECT_FALSE(BoolAt(result, u"全角下面取り"));
  EXPECT_TRUE(BoolAt(result, u"半角下面取り"));
  const auto* right = platform::MacroArrayFindKey(result, u"通常右");
  ASSERT_NE(right, nullptr);
  MacroValue side;
  side.CopyView(*right);
  EXPECT_EQ(LongAt(side, u"線種"), 3);
  EXPECT_EQ(LongAt(side, u"線色"), 0x00FF00);
  EXPECT_TRUE(BoolAt(side, u"背景色"));
  side.InitEmpty();
  // Sides left at their defaults still get their key.
  for (const char16_t* key : {u"全角上", u"全角下", u"半角上", u"半角下", u"通常左", u"行間左", u"行間右"}) {
    EXPECT_TRUE(HasKey(result, key));
  }
}

TEST(KeisenAnswersTest, DrawnLineRecordsConvertHalfCellsAndCarryTheirKindsFields) {
  DrawnLine arrow;
  arrow.type = 1;
  arrow.start = {2, 5, 4, 1};  // half cell 5: cell 3, second half
  arrow.end = {2, 8, 6, 0};    // half cell 8: cell 4, first half
  arrow.lineKind = 2;
  arrow.lineColor = 9;
  arrow.startArrow = 1;
  arrow.endArrow = 3;
  DrawnLine brace;
  brace.type = 2;
  brace.braceKind = 4;
  MacroValue result;
  AppendDrawnLine(result, arrow);
  AppendDrawnLine(result, brace);
  ASSERT_EQ(platform::MacroArrayCount(result), 2u);
  MacroValue first;
  first.CopyView(*platform::MacroArrayFindIndex(result, platform::kMacroArrayLowerBound));
  EXPECT_EQ(LongAt(first, u"始点ページ"), 2);
  EXPECT_EQ(LongAt(first, u"始点位置Ｘ"), 3);
  EXPECT_EQ(LongAt(first, u"始点カーソル列位置"), 2);
  EXPECT_EQ(LongAt(first, u"始点位置Ｙ"), 4);
  EXPECT_EQ(LongAt(first, u"始点カーソル行位置"), 1);
  EXPECT_EQ(LongAt(first, u"終点位置Ｘ"), 4);
  EXPECT_EQ(LongAt(first, u"終点カーソル列位置"), 1);
  EXPECT_EQ(LongAt(first, u"線種"), 2);
  EXPECT_EQ(LongAt(first, u"終点矢印"), 3);
  // The type decides the fields: 1 carries arrows and no brace kind, 2 a brace kind and no arrows.
  EXPECT_FALSE(HasKey(first, u"ブレス種類"));
  first.InitEmpty();
  MacroValue second;
  second.CopyView(*platform::MacroArrayFindIndex(result, platform::kMacroArrayLowerBound + 1));
  EXPECT_EQ(LongAt(second, u"ブレス種類"), 4);
  EXPECT_FALSE(HasKey(second, u"始点矢印"));
  second.InitEmpty();
}

}  // namespace
}  // namespace mavo::ovmavo
