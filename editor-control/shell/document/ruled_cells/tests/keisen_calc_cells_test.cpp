// Table calculation over ruled cells as a macro runs it by name on the Edit
// object: formulas placed by rule from the caret's cell, pointed to cell by
// cell, and kept in result cells to be recomputed, counted or removed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/editing/keisen_calc_cells.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/shell/document/ruled_cells/tests/keisen_cells_fixture.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::Cell;

class KeisenCalcCellsTest : public testing::KeisenCellsTest {
 protected:
  // n cells of eight columns each.
  static std::vector<Cell> Row(std::vector<std::u16string> texts) {
    std::vector<Cell> cells;
    std::uint16_t at = 0;
    for (std::u16string& t : texts) {
      cells.push_back({at, static_cast<std::uint16_t>(at + 8), std::move(t)});
      at = static_cast<std::uint16_t>(at + 8);
    }
    return cells;
  }
  IUvraObject& Edit() { return Object(Document(), u"Edit"); }
  // IEdit.CalculateMode with A+B=Z: a pointing sequence begins. The call's result.
  auto StartPointing() {
    MacroValue expr;
    MacroStringRef text(u"Ａ＋Ｂ＝Ｚ");
    expr.SetString(text);
    MacroValue r;
    return MacroCallByName(Edit(), u"CalculateMode", kInvokeGet, &expr, 1, r);
  }
  // IEdit.CalculatePointing with the caret at the row and column: its result.
  std::int32_t PointAt(std::int32_t row, std::int32_t column) {
    CaretTo(row, column);
    return Call(Edit(), u"CalculatePointing", kInvokeMethod).ToLong();
  }
  // Every cell's text, rows by '|', cells by ','.
  std::string Grid() {
    IUvraObject& cells = Cells();
    std::string out;
    std::int32_t line = -1;
    const std::int32_t n = Get(cells, u"Count").ToLong();
    for (std::int32_t i = 1; i <= n; ++i) {
      held_.push_back(Item(cells, i));
      IUvraObject& item = *held_.back().payload.object;
      const std::int32_t l = Get(item, u"Ldp").ToLong();
      if (line >= 0) out += l != line ? "|" : ",";
      line = l;
      out += Utf16ToUtf8(panes::ArgText(Get(item, u"Text")));
    }
    return out;
  }
  // The alignment of item i's tag (1-based).
  std::uint16_t AlignmentOfItem(std::int32_t i) {
    CKeisenCellAccess* access = Access();
    const std::int32_t text = access ? access->GetCellPosition(i - 1) : -1;
    if (access) access->Release();
    return TagAlignment(text);
  }
  void SetCalculate(std::u16string expression, bool vertical, std::int32_t loop, std::int32_t addLoop,
                    bool keep = false, std::int32_t blanks = 0) {
    std::vector<MacroValue> args(11);
    MacroStringRef text(expression.c_str());
    args[0].SetString(text);
    args[1].SetLong(vertical ? 1 : 0);
    args[2].SetLong(loop);
    args[3].SetLong(keep ? 1 : 0);
    args[5].SetLong(blanks);
    args[10].SetLong(addLoop);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Edit(), u"SetCalculate", kInvokeMethod, args.data(), 11, r), S_OK);
  }
};

// Across: each of three lines gets the sum of its first two cells in its
// third, right-aligned; down: each of two columns gets the sum of four cells
// in the fifth line; outside a cell nothing happens.
TEST_F(KeisenCalcCellsTest, FormulasPlacedFromTheCaretsCellRepeatOverLinesOrColumns) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"1", u"2", u"x"}), Row({u"3", u"1,000", u""}), Row({u"５", u"-6", u""})}));
  CaretTo(1, 1);
  SetCalculate(u"Ａ＋Ｂ＝Ｚ", false, 3, 0);
  EXPECT_EQ(Grid(), "1,2,3|3,1,000,1003|５,-6,-1");
  EXPECT_EQ(AlignmentOfItem(3), 2);
  EXPECT_EQ(AlignmentOfItem(1), 255);
  CaretTo(5, 1);
  SetCalculate(u"Ａ＋Ｂ＝Ｚ", false, 3, 0);
  EXPECT_EQ(Grid(), "1,2,3|3,1,000,1003|５,-6,-1");
}

TEST_F(KeisenCalcCellsTest, ASumDownwardFillsTwoColumns) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"1", u"10"}), Row({u"2", u"20"}), Row({u"3", u"30"}), Row({u"4", u"abc"}),
                                     Row({u"", u""})}));
  CaretTo(1, 1);
  SetCalculate(u"＃合計＝Ｚ", true, 2, 4);
  EXPECT_EQ(Grid(), "1,10|2,20|3,30|4,abc|10,60");
}

// A cell that goes on from the line above has a tag of its own on the
// caret's line and counts among its cells: the operands start there.
TEST_F(KeisenCalcCellsTest, APieceOfACellFromAboveIsTheCaretsCell) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"10", u"1", u"2", u""}), Row({u"", u"3", u"4", u""})}, 8));
  EXPECT_EQ(Grid(), "10,1,2,|3,4,") << "the lower piece of the first cell is no item";
  CaretTo(2, 1);
  SetCalculate(u"Ａ＋Ｂ＝Ｚ", false, 1, 0);
  EXPECT_EQ(Grid(), "10,1,2,|3,3,");
}

// A result fits its cell or is cut to it: of eight places, blanks past the
// cell go; digits that do not fit go whole and a line leader (kind 7 at
// position 2) fills the cell in their place, on the cell's one line; the
// calculation goes on below.
TEST_F(KeisenCalcCellsTest, AResultTooLongForItsCellLosesItsBlanksOrItsDigits) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"12", u"34", u""}), Row({u"99999", u"99999", u""}), Row({u"1", u"2", u""})}));
  CaretTo(1, 1);
  SetCalculate(u"Ａ＊Ｂ＝Ｚ", false, 3, 0, false, 6);
  EXPECT_EQ(Grid(), "12,34,408     |99999,99999,\x1C|1,2,2      ");
  CElementEditor editor(&testing::MainTextStore(*control_), control_->GetDocumentModel());
  const std::int32_t at = ItemText(6);
  ASSERT_TRUE(editor.IsElementAt(at));
  EXPECT_EQ(editor.GetElementType(at), 21);
  char16_t payload[16] = {};
  ASSERT_GE(editor.ReadElementPayload(at, payload, 16), 2);
  EXPECT_EQ(payload[0], 7);
  EXPECT_EQ(payload[1], 2);
  const char16_t after = testing::MainTextStore(*control_).GetUnit(at + editor.GetElementLength(at));
  EXPECT_TRUE(after == 14 || after == 28) << "no digit is left beside the leader: " << static_cast<int>(after);
  // One undo takes the results and the leader back.
  static_cast<void>(control_->GetUndoManager()->EndStep());  // closes the calculation's step, if one is open
  Call(Document(), u"Undo", kInvokeMethod);
  EXPECT_EQ(Grid(), "12,34,|99999,99999,|1,2,");
}

// A cell that begins with a field takes the result into the field: a
// character field as its text, a numeral field as its value, which also
// gives an operand. In field mode a cell without one refuses the result and
// the calculation stops there; pointing at it is refused at once.
TEST_F(KeisenCalcCellsTest, FieldsTakeResultsAndFieldModeRefusesPlainCells) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"1", u"2", u""}), Row({u"", u"8", u""}), Row({u"5", u"6", u""})}));
  ASSERT_GE(PutField(3, 49), 0);
  ASSERT_GE(PutField(4, 50, u"42"), 0);
  ASSERT_GE(PutField(6, 50), 0);
  ASSERT_EQ(NumeralValue(4), u"42");
  CaretTo(1, 1);
  SetCalculate(u"Ａ＋Ｂ＝Ｚ", false, 2, 0);
  EXPECT_EQ(FieldText(3), u"3");
  EXPECT_EQ(NumeralValue(6), u"50");
  EXPECT_EQ(AlignmentOfItem(3), 255) << "a field keeps its cell's alignment";

  PutLong(Document(), u"FieldMode", 1);
  CaretTo(1, 1);
  SetCalculate(u"Ａ－Ｂ＝Ｚ", false, 3, 0);
  EXPECT_EQ(FieldText(3), u"-1");
  EXPECT_EQ(NumeralValue(6), u"34");
  EXPECT_EQ(Grid().substr(Grid().rfind('|')), "|5,6,") << "the plain cell refused its result";

  IUvraObject& edit = Edit();
  ASSERT_EQ(StartPointing(), S_OK);
  const auto point = [&](std::int32_t row, std::int32_t column) { return PointAt(row, column); };
  EXPECT_EQ(point(3, 1), 0);
  EXPECT_NE(CKeisenCalcCells::Instance().Highlight(), nullptr);
  EXPECT_EQ(point(3, 6), 0);
  EXPECT_EQ(point(3, 11), 0x01011C8C) << "a result cell without a field";
  EXPECT_EQ(point(1, 11), 0x01011C86) << "off the line, as before the field test";
  Call(edit, u"Calculate", kInvokeMethod);
  EXPECT_EQ(CKeisenCalcCells::Instance().Highlight(), nullptr) << "Calculate takes the highlight away";
}

// Four pointings for A+B=Z: three leave nothing to compute and Calculate only
// ends the sequence; the fourth lets it compute. Pointing errors keep the count.
TEST_F(KeisenCalcCellsTest, PointingGathersFourPositionsBeforeCalculateComputes) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"1", u"2", u"", u"9"}), Row({u"3", u"4", u"", u"0"})}));
  IUvraObject& edit = Edit();
  const auto mode = [&] { EXPECT_EQ(StartPointing(), S_OK); };
  const auto point = [&](std::int32_t row, std::int32_t column) { return PointAt(row, column); };
  // The caret stands on a cell's text: columns 1, 6, 11 and 16 on each row.
  mode();
  EXPECT_EQ(point(1, 1), 0);
  EXPECT_EQ(point(1, 6), 0);
  EXPECT_EQ(point(1, 11), 0);
  Call(edit, u"Calculate", kInvokeMethod);
  EXPECT_EQ(Grid(), "1,2,,9|3,4,,0");
  mode();
  EXPECT_EQ(point(7, 1), 0x01011C85) << "outside every cell";
  EXPECT_EQ(point(2, 1), 0);
  EXPECT_EQ(point(1, 6), 0x01011C8A) << "a second pointing on another line and column";
  EXPECT_EQ(point(2, 6), 0);
  EXPECT_EQ(point(2, 11), 0);
  EXPECT_EQ(point(1, 11), 0x01011C8A) << "the result's last cell above its first";
  EXPECT_EQ(point(2, 11), 0);
  Call(edit, u"Calculate", kInvokeMethod);
  EXPECT_EQ(Grid(), "1,2,,9|3,4,7,0");
  // A third pointing off the line of an across formula.
  mode();
  EXPECT_EQ(point(1, 1), 0);
  EXPECT_EQ(point(1, 6), 0);
  EXPECT_EQ(point(2, 11), 0x01011C86);
  // One pointing taken back leaves none: the next pointing is the first again.
  mode();
  EXPECT_EQ(point(2, 1), 0);
  Call(edit, u"CalculatePointingBack", kInvokeMethod);
  EXPECT_EQ(point(1, 1), 0);
  EXPECT_EQ(point(1, 6), 0);
  EXPECT_EQ(point(1, 11), 0);
  EXPECT_EQ(point(2, 11), 0);
  Call(edit, u"Calculate", kInvokeMethod);
  EXPECT_EQ(Grid(), "1,2,3,9|3,4,7,0");
}

// A formula kept in its result cell is found again from any cell of its box:
// recomputed after an operand changed, counted, and removed leaving the values.
TEST_F(KeisenCalcCellsTest, AKeptFormulaIsRecomputedCountedAndRemoved) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"1", u"2", u""}), Row({u"3", u"4", u""}), Row({u"", u"", u""})}));
  IUvraObject& edit = Edit();
  CaretTo(4, 1);
  EXPECT_EQ(Call(edit, u"ReCalculate", kInvokeMethod).ToLong(), 0x01011C88) << "a plain line";
  CaretTo(1, 1);
  SetCalculate(u"Ａ＋Ｂ＝Ｚ", false, 2, 0, true);
  EXPECT_EQ(Grid(), "1,2,3|3,4,7|,,");
  CaretTo(3, 1);
  EXPECT_EQ(Call(edit, u"ReCalculate", kInvokeMethod).ToLong(), 0x01011C89) << "below the formula's box";
  // An operand changed by hand, then recomputed from inside the box.
  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  std::int32_t n = 1;
  ASSERT_EQ(access->InsertCellText(3, u"1", &n, nullptr), S_OK);
  access->Release();
  // The line shows the longer text at once: the second cell's text is a column further right.
  CaretTo(2, 7);
  EXPECT_EQ(Call(edit, u"ReCalculate", kInvokeMethod).ToLong(), 0);
  EXPECT_EQ(Grid(), "1,2,3|13,4,17|,,");
  // The first cell's longer text moves the second's columns: the caret goes back to the first.
  CaretTo(2, 1);
  MacroValue number;
  number.SetShort(0);
  MacroValue ref;
  ref.SetReference(&number);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(edit, u"ReCalculateNumber", kInvokeMethod, &ref, 1, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(number.ToLong(), 1);
  EXPECT_EQ(Call(edit, u"DeleteReCalculate", kInvokeMethod).ToLong(), 0);
  EXPECT_EQ(Grid(), "1,2,3|13,4,17|,,");
  EXPECT_EQ(Call(edit, u"ReCalculate", kInvokeMethod).ToLong(), 0x01011C89);
}

// Ten digits in a cell of eight half columns, laid out from the text or typed
// at the cell's start: where the cell goes on below, the row grows by one line
// and the rest moves down into it; where the row's template cuts the cell
// below, a new line could never take the rest, so the row keeps its line and
// the cell shows what fits while its text stays whole.
TEST_F(KeisenCalcCellsTest, ATooLongCellGrowsItsRowOnlyWhereTheCellGoesOnBelow) {
  struct Case {
    std::size_t open;
    const char16_t* built;
    const char16_t* typed;
    const char* text;
    const char* grid;
  };
  for (const Case& c : {Case{0, u"1234567890", u"", "1234567890x#|next", "12345678,x"},
                        Case{8, u"1234567890", u"", "12345678x#90#|next", "1234567890,x|"},
                        Case{0, u"12345678", u"90", "9012345678x#|next", "90123456,x"},
                        Case{8, u"12345678", u"90", "90123456x#78#|next", "9012345678,x|"}}) {
    SCOPED_TRACE(std::to_string(c.open) + " " + Utf16ToUtf8(c.typed));
    TearDown();
    SetUp();
    // A layout that grows the row for ever never answers: the program fails instead of hanging.
    auto laidOut = std::async(std::launch::async, [this, &c] {
      BuildGrid({Row({c.built, u"x"})}, c.open);
      CaretTo(1, 1);
      testing::TypeAtCaret(*control_, c.typed);
      return std::make_pair(MainText(), Grid());
    });
    if (laidOut.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      std::fputs("the layout of a too long cell does not end\n", stderr);
      std::_Exit(1);
    }
    const auto [text, grid] = laidOut.get();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(grid, c.grid);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
