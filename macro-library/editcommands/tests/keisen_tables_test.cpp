// The ruled-line commands' fixed tables: the shading codes between the
// dialogs and the cells both ways, the status texts by control and value,
// and the rows of the five operations.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "macro-library/editcommands/keisen/keisen_tables.h"

namespace mavo::mavolib {
namespace {

TEST(KeisenTables, DialogShadingBecomesTheCellsCode) {
  struct Case {
    int dialog;
    std::optional<int> cell;
  };
  // The rows follow three bands: 2 to 8 give the dialog's value plus 99 (5 gives 104), 9 to 18
  // give ten times the value less 8 (13 gives 50), and 19 gives 0.
  const Case cases[] = {{1, std::nullopt}, {2, 101}, {5, 104}, {8, 107}, {9, 10},
                        {13, 50},          {18, 100}, {19, 0},  {0, std::nullopt}, {20, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(CellPatternOfDialog(c.dialog), c.cell) << c.dialog;
}

TEST(KeisenTables, ACellsCodeReadsBackAsTheDialogsShading) {
  struct Case {
    int cell, dialog;
  };
  // Cell codes without a shading of their own in the dialog, such as 35, 108 or -10, read back as
  // 1.
  const Case cases[] = {{0, 19}, {101, 2}, {105, 6}, {107, 8}, {10, 9}, {100, 18},
                        {35, 1}, {108, 1}, {110, 1}, {5, 1},   {-10, 1}};
  for (const Case& c : cases) EXPECT_EQ(DialogPatternOfCell(c.cell), c.dialog) << c.cell;
  // Every shading the dialog offers comes back as itself.
  for (int dialog = 2; dialog <= 19; ++dialog) EXPECT_EQ(DialogPatternOfCell(*CellPatternOfDialog(dialog)), dialog);
}

TEST(KeisenTables, TheStatusTextOfAControlIsTheEntryOfItsValuePlusItsOffset) {
  // The highest values with a text below are 5, 3, 2, 2 and 2 for controls 1 to 5, which add up to
  // 14.
  EXPECT_EQ(kKeisenStatusTextTable.size(), 14u);
  struct Case {
    int control, value;
    const char16_t* text;
  };
  const Case cases[] = {{1, 1, u"罫線"},   {1, 5, u"線種変更"}, {2, 1, u"描画"},  {2, 2, u"消去"},
                        {2, 3, u"変更"},   {3, 1, u"通常"},     {3, 2, u"行間"},  {4, 1, u"半角"},
                        {4, 2, u"全角"},   {5, 1, u"範囲掛"},   {5, 2, u"範囲内"}, {1, 0, nullptr},
                        {5, 3, nullptr},   {6, 1, nullptr},     {0, 1, nullptr}};
  for (const Case& c : cases) {
    const char16_t* text = KeisenStatusText(c.control, c.value);
    // A null text is compared as "-", since building a string from a null pointer is undefined.
    EXPECT_EQ(text ? std::u16string(text) : u"-", c.text ? std::u16string(c.text) : u"-") << c.control << "," << c.value;
  }
}

TEST(KeisenTables, TheFiveOperationsAndNothingElseHaveRows) {
  EXPECT_EQ(kKeisenHiddenControls.size(), 11u);
  EXPECT_EQ(FindKeisenOperation(0), nullptr);
  EXPECT_EQ(FindKeisenOperation(6), nullptr);
  const int keyModes[] = {520, 521, 521, 521, 522};
  // The record ids don't rise with the operation: 4 and 5 have the lowest two, so they can't be
  // computed from it as the tool id is (385 to 389).
  const int records[] = {1679, 1680, 1681, 1677, 1678};
  for (int op = 1; op <= 5; ++op) {
    const KeisenOperationRow* row = FindKeisenOperation(op);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->keyMode, keyModes[op - 1]);
    EXPECT_EQ(row->toolId, 384 + op);
    EXPECT_EQ(row->recordId, records[op - 1]);
    EXPECT_EQ(std::u16string(row->name), KeisenStatusText(1, op));
  }
  EXPECT_EQ(EffectiveKeisenOperation(0), 1);
  EXPECT_EQ(EffectiveKeisenOperation(4), 4);
  // The recorded value swaps 1 and 2.
  EXPECT_EQ(RecordedColumnValue(1), 2);
  EXPECT_EQ(RecordedColumnValue(2), 1);
}

TEST(KeisenTables, AShiftedValueStaysWithin32Bits) {
  EXPECT_EQ(ShiftedValue(4, -2), 2);
  // A sum past either end of the range gives that end and does not wrap round.
  EXPECT_EQ(ShiftedValue(std::numeric_limits<std::int32_t>::min(), -2), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ShiftedValue(std::numeric_limits<std::int32_t>::max(), 2), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace mavo::mavolib
