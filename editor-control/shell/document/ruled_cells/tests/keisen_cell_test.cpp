// The presentation attributes of ruled cells as macros read and change them
// by name: through the caret's Present object and through a range.

#include "editor-control/shell/document/ruled_cells/keisen_cell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/shell/document/ruled_cells/tests/keisen_cells_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroValue;

class KeisenCellTest : public testing::KeisenCellsTest {
 protected:
  // Three cells of four columns on one row, another row below.
  void BuildTable() {
    ASSERT_NO_FATAL_FAILURE(BuildRows({{{0, 8, u"ab"}, {8, 16, u"cd"}, {16, 24, u"ef"}}, {{0, 8, u"gh"}}}));
    CKeisenCellAccess* access = Access();
    ASSERT_NE(access, nullptr);
    for (std::int32_t i = 0; i < 4; ++i) texts_.push_back(access->GetCellPosition(i));
    access->Release();
  }
  CharAttr RecordOf(int cell) {
    CharAttr a;
    EXPECT_EQ(testing::MainTextStore(*control_).ReadCharAttrs(texts_[static_cast<std::size_t>(cell)], 1, &a), 1);
    return a;
  }
  std::uint16_t AlignmentOf(int cell) { return TagAlignment(texts_[static_cast<std::size_t>(cell)]); }
  IUvraObject& CaretCell(std::int32_t row, std::int32_t column) {
    CaretTo(row, column);
    return Object(Object(Document(), u"Present"), u"KeisenCell");
  }
  // What a property answers without a mode, with mode 1 and with mode 2: the value or "-" for empty.
  std::string Read(IUvraObject& cell, std::u16string_view name) {
    std::string out;
    for (std::vector<std::int32_t> mode : {std::vector<std::int32_t>{}, {1}, {2}}) {
      const MacroValue v = Call(cell, name, kInvokeGet, mode);
      out += (out.empty() ? "" : " ") + (v.Type() == kMacroEmpty ? std::string("-") : std::to_string(v.ToLong()));
    }
    return out;
  }

  // A character range made in range mode from one caret place to another.
  IUvraObject& MakeRange(std::int32_t row1, std::int32_t column1, std::int32_t row2, std::int32_t column2) {
    CaretTo(row1, column1);
    IUvraObject& doc = Document();
    PutLong(doc, u"RangeMode", 1);
    PutLong(doc, u"UnitRange", 1);
    Call(doc, u"StartRange", kInvokeMethod);
    IUvraObject& cursor = Object(doc, u"Cursor");
    if (row2 > row1) Call(cursor, u"Down", kInvokeMethod, {row2 - row1});
    if (column2 > column1) Call(cursor, u"Right", kInvokeMethod, {column2 - column1});
    held_.push_back(Call(Object(doc, u"Ranges"), u"Add", kInvokeMethod));
    PutLong(doc, u"RangeMode", 0);
    EXPECT_EQ(held_.back().Type(), kMacroObject);
    return *held_.back().payload.object;
  }

  std::vector<std::int32_t> texts_;
};

// Italic on and off as two switch bits, and taken away again, at the caret's
// cell only; the caret in the second cell reaches the second cell.
TEST_F(KeisenCellTest, TheCaretsCellTakesItalicOnOffAndCancelled) {
  ASSERT_NO_FATAL_FAILURE(BuildTable());
  IUvraObject& cell = CaretCell(1, 3);
  EXPECT_EQ(Read(cell, u"Italic"), "- - 1");
  PutLong(cell, u"Italic", 1);
  EXPECT_EQ(Read(cell, u"Italic"), "1 1 0");
  EXPECT_EQ(RecordOf(0).flags & 0x30000000u, 0x10000000u);
  PutLong(cell, u"Italic", 0);
  EXPECT_EQ(Read(cell, u"Italic"), "0 0 0");
  EXPECT_EQ(RecordOf(0).flags & 0xB0000000u, 0xB0000000u);
  EXPECT_EQ(RecordOf(1).flags & 0x30000000u, 0u);
  EXPECT_EQ(Call(cell, u"CancelAttribute", kInvokeMethod, {kEmptyArg, kEmptyArg, kEmptyArg, 1}).ToLong(), 1);
  EXPECT_EQ(Read(cell, u"Italic"), "- - 1");
  EXPECT_EQ(RecordOf(0).flags & 0x30000000u, 0u);
  // Nothing left to take away: no cell changes.
  EXPECT_EQ(Call(cell, u"CancelAttribute", kInvokeMethod, {0, 0, 0, 0}).ToLong(), 0);
  // The same object follows the caret.
  CaretTo(1, 10);
  PutLong(cell, u"Bold", 1);
  EXPECT_EQ(RecordOf(1).flags & 0x0C000000u, 0x04000000u);
  EXPECT_EQ(RecordOf(0).flags & 0x0C000000u, 0u);
  // Outside every cell nothing is read or changed.
  CaretTo(6, 1);
  EXPECT_EQ(Read(cell, u"Bold"), "- - 1");
}

// Over a range: a pattern set in one cell and not the other reads empty and
// differs; an alignment alone changes only the tags; an alignment reset with
// a false mode-2 value changes nothing.
TEST_F(KeisenCellTest, ARangesCellsReadAsOneAndChangeTogether) {
  ASSERT_NO_FATAL_FAILURE(BuildTable());
  PutLong(CaretCell(1, 1), u"Pattern", 3);
  IUvraObject& range = MakeRange(1, 1, 1, 12);
  IUvraObject& cells = Object(range, u"KeisenCell");
  EXPECT_EQ(Read(cells, u"Pattern"), "- - 1");
  EXPECT_EQ(Call(cells, u"SetAttribute", kInvokeMethod,
                 {kEmptyArg, kEmptyArg, kEmptyArg, kEmptyArg, kEmptyArg, 2}).ToLong(), 1);
  EXPECT_EQ(AlignmentOf(0), 2);
  EXPECT_EQ(AlignmentOf(1), 2);
  EXPECT_EQ(AlignmentOf(2), 255);
  EXPECT_EQ(RecordOf(0).pattern, 3);
  EXPECT_EQ(RecordOf(1).pattern, 255);
  EXPECT_EQ(Read(cells, u"Alignment"), "2 2 0");
  Call(cells, u"Alignment", kInvokePut, {2, 0});
  EXPECT_EQ(AlignmentOf(0), 2);
  Call(cells, u"Alignment", kInvokePut, {2, 1});
  EXPECT_EQ(AlignmentOf(0), 255);
  EXPECT_EQ(AlignmentOf(1), 255);
  // Both set alike: one value.
  PutLong(cells, u"DecoColor", 0x123456);
  EXPECT_EQ(Read(cells, u"DecoColor"), std::to_string(0x123456) + " " + std::to_string(0x123456) + " 0");
  EXPECT_EQ(RecordOf(2).decoColor, 0xFFFFFFFFu);
}

// A cell object kept after its range went, or after the range's face went, reads nothing and changes nothing.
TEST_F(KeisenCellTest, AnObjectKeptAfterItsRangeWentReadsEmpty) {
  ASSERT_NO_FATAL_FAILURE(BuildTable());
  PutLong(CaretCell(1, 1), u"Pattern", 3);
  IUvraObject& range = MakeRange(1, 1, 1, 4);
  IUvraObject& cells = Object(range, u"KeisenCell");
  EXPECT_EQ(Read(cells, u"Pattern"), "3 3 0");
  Call(Object(Document(), u"Ranges"), u"Release", kInvokeMethod, {2});
  EXPECT_EQ(Read(cells, u"Pattern"), "- - -");
  EXPECT_EQ(Call(cells, u"SetAttribute", kInvokeMethod, {5}).ToLong(), 0);
  EXPECT_EQ(RecordOf(0).pattern, 3);
}

}  // namespace
}  // namespace mavo::ovmavo
