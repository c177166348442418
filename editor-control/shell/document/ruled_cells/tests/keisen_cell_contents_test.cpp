// The ruled cells of the main text as a document lists them: to macros by
// member name and to the SGML library through its cell access interface.

#include "editor-control/shell/document/ruled_cells/keisen_cell_contents.h"

#include "editor-control/shell/document/ruled_cells/keisen_cell_contents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/converters/sgml_records.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/shell/document/ruled_cells/tests/keisen_cells_fixture.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroValue;
using KeisenCellContentsTest = testing::KeisenCellsTest;

// The cells of a text without a table, and the answers for items that do not exist.
TEST_F(KeisenCellContentsTest, ATextWithoutCellsListsNothing) {
  CTextStore& main = testing::MainTextStore(*control_);
  ASSERT_EQ(main.InsertUnitsDefault(0, 5, u"plain"), 5);
  IUvraObject& cells = Cells();
  EXPECT_EQ(Get(cells, u"Count").ToLong(), 0);
  EXPECT_EQ(Item(cells, 1).Type(), kMacroEmpty);
  EXPECT_EQ(Item(cells, INT32_MIN).Type(), kMacroEmpty);
  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->GetCount(), 0);
  EXPECT_EQ(access->GetCellPosition(0), -1);
  EXPECT_EQ(access->GetCellTagSpan(0), 0xFFFF);
  EXPECT_EQ(access->SetSelect(0, 1), static_cast<HRESULT>(0x80070057));
  const std::int32_t one = 0;
  EXPECT_EQ(access->ClearCells(&one, 0), static_cast<HRESULT>(0x80070057));
  EXPECT_EQ(access->ClearCells(&one, 1), static_cast<HRESULT>(0x80070057));
  std::int32_t n = 3;
  EXPECT_EQ(access->InsertCellText(0, u"x", &n, nullptr), static_cast<HRESULT>(0x8000FFFF));
  n = 0;
  EXPECT_EQ(access->InsertCellText(0, u"x", &n, nullptr), static_cast<HRESULT>(0x80070057));
  EXPECT_EQ(access->Refresh(1), S_OK);
  access->Release();
}

// Items in row order with their lines, numbers, places, columns and texts; a
// wrapped cell's text joined over its lines; an index that is not a whole
// number's type names nothing.
TEST_F(KeisenCellContentsTest, ItemsFollowTheRowsAndACellOverLinesJoinsItsText) {
  BuildRows({{{0, 4, u"ab"}, {4, 8, u"c"}}, {{0, 4, u"あいうえおか"}, {4, 12, u""}}});
  IUvraObject& cells = Cells();
  ASSERT_EQ(Get(cells, u"Count").ToLong(), 4);
  // Ldp Index Tdp Column Text; row 2 starts on line 2, after the row's own end line.
  const auto places = [&](std::int32_t i) {
    const std::string d = Describe(cells, i);
    const std::size_t tdp = d.find(' ', d.find(' ') + 1);
    return d.substr(0, tdp) + d.substr(d.find(' ', tdp + 1));
  };
  EXPECT_EQ(places(1), "0 0 0 ab");
  EXPECT_EQ(places(2), "0 1 4 c");
  // Two full-width characters a line: the cell covers three lines.
  EXPECT_EQ(places(3), "2 0 0 あいうえおか");
  EXPECT_EQ(places(4), "2 1 4 ");
  EXPECT_EQ(Describe(cells, 5), "none");
  EXPECT_EQ(Item(cells, 1, true).Type(), kMacroEmpty);

  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->GetCount(), 4);
  held_.push_back(Item(cells, 3));
  EXPECT_EQ(access->GetCellPosition(2), Get(*held_.back().payload.object, u"Tdp").ToLong());
  EXPECT_EQ(access->GetCellTagSpan(0), 4);
  EXPECT_EQ(access->GetCellTagSpan(3), 8);
  EXPECT_EQ(access->GetCellTagSpan(4), 0xFFFF);
  access->Release();
}

// A cell over three lines comes back as three groups: each line's record
// block and tag where it has them, its text, then 14; records with them.
TEST_F(KeisenCellContentsTest, ACellsContentsComeLineByLineEachEndedBy14) {
  BuildRows({{{0, 4, u"あいうえおか"}}});
  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  char16_t* units = nullptr;
  SGMLCharAttributes* records = nullptr;
  std::int32_t n = 0;
  ASSERT_EQ(access->GetCellContents(0, &units, &n, &records), S_OK);
  ASSERT_NE(units, nullptr);
  ASSERT_NE(records, nullptr);
  const std::u16string got(units, static_cast<std::size_t>(n));
  EXPECT_EQ(std::count(got.begin(), got.end(), u'\x0e'), 3);
  EXPECT_EQ(got.back(), u'\x0e');
  // The text pieces, in order, each right before its 14.
  EXPECT_NE(got.find(u"あい\x0e"), std::u16string::npos);
  EXPECT_NE(got.find(u"うえ\x0e"), std::u16string::npos);
  EXPECT_NE(got.find(u"おか\x0e"), std::u16string::npos);
  // The first line carries its tag: the 48-tag's trailer right before the text.
  const std::size_t text = got.find(u"あい");
  ASSERT_GE(text, 4u);
  EXPECT_EQ(got[text - 2], 48);
  EXPECT_EQ(got[text - 1], 31);
  delete[] units;
  delete[] records;
  EXPECT_EQ(access->GetCellContents(1, &units, &n, &records), static_cast<HRESULT>(0x80070057));
  EXPECT_EQ(units, nullptr);
  access->Release();
}

// Two insertions at one cell's start: the second follows the first; the cells
// after it move by what went in; the given records are taken over.
TEST_F(KeisenCellContentsTest, TextInsertedTwiceFollowsTheFirstAndMovesTheCellsAfter) {
  BuildRows({{{0, 8, u"ab"}, {8, 16, u"c"}}, {{0, 8, u"d"}}});
  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  const std::int32_t second = access->GetCellPosition(1);
  const std::int32_t third = access->GetCellPosition(2);
  std::int32_t n = 2;
  ASSERT_EQ(access->InsertCellText(0, u"XY", &n, nullptr), S_OK);
  // Slot 9 as the library calls it: the block, its length and no records.
  CharAttr bold;
  bold.pattern = 3;
  SGMLCharAttributes exchanged[1];
  ToSGMLCharAttributes(&bold, exchanged, 1, SGMLCopy::kEach);
  n = 1;
  ASSERT_EQ(access->InsertCellText(0, u"Z", &n, exchanged), S_OK);
  EXPECT_EQ(access->GetCellPosition(1), second + 3);
  EXPECT_EQ(access->GetCellPosition(2), third + 3);
  EXPECT_EQ(MainText(), "XYZabc#|d#|next");
  CharAttr read;
  ASSERT_EQ(testing::MainTextStore(*control_).ReadCharAttrs(access->GetCellPosition(0) + 2, 1, &read), 1);
  EXPECT_EQ(read.pattern, 3);
  // The list read again from the text agrees.
  ASSERT_EQ(access->Refresh(1), S_OK);
  EXPECT_EQ(access->GetCellPosition(1), second + 3);
  IUvraObject& cells = Cells();
  held_.push_back(Item(cells, 1));
  EXPECT_EQ(Utf16ToUtf8(panes::ArgText(Get(*held_.back().payload.object, u"Text"))), "XYZab");
  access->Release();
}

// Two cells on two lines cleared in one undo step; the cells after them move back.
TEST_F(KeisenCellContentsTest, CellsOnTwoLinesAreClearedInOneUndoStep) {
  BuildRows({{{0, 8, u"ab"}, {8, 16, u"cd"}}, {{0, 8, u"ef"}, {8, 16, u"gh"}}});
  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  const std::int32_t last = access->GetCellPosition(3);
  const std::int32_t named[] = {2, 0};
  ASSERT_EQ(access->ClearCells(named, 2), S_OK);
  EXPECT_EQ(MainText(), "cd#|gh#|next");
  EXPECT_EQ(access->GetCellPosition(3), last - 4);
  const std::int32_t wrong[] = {1, 7};
  EXPECT_EQ(access->ClearCells(wrong, 2), static_cast<HRESULT>(0x80070057));
  EXPECT_EQ(MainText(), "cd#|gh#|next");
  CUndoManager& log = *control_->GetUndoManager();
  ASSERT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(MainText(), "abcd#|efgh#|next");
  access->Release();
}

// A field in a cleared cell goes whole with the text around it, and comes
// back whole with the undo step.
TEST_F(KeisenCellContentsTest, ACellsFieldIsClearedWholeAndUndoneWhole) {
  BuildRows({{{0, 8, u"ab"}, {8, 16, u"cd"}}});
  ASSERT_GE(PutField(1, 50, u"7"), 0);
  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  ASSERT_EQ(access->Refresh(1), S_OK);
  const std::int32_t named[] = {0};
  ASSERT_EQ(access->ClearCells(named, 1), S_OK);
  EXPECT_EQ(MainText(), "cd#|next");
  CTextElements elements(&testing::MainTextStore(*control_));
  std::int32_t at = 0;
  EXPECT_FALSE(elements.FindNextElement(at, -1)) << "no piece of the field is left";
  CUndoManager& log = *control_->GetUndoManager();
  ASSERT_EQ(log.EndStep(), 1);
  ASSERT_EQ(log.Undo(), 1);
  ASSERT_EQ(access->Refresh(1), S_OK);
  EXPECT_EQ(NumeralValue(1), u"7");
  access->Release();
}

// Select 1 shows the cell reversed and 0 takes it away; after 2 a 0 keeps it.
TEST_F(KeisenCellContentsTest, SelectTwoThenZeroKeepsTheHighlight) {
  BuildRows({{{0, 8, u"ab"}, {8, 16, u"cd"}}});
  IUvraObject& cells = Cells();
  held_.push_back(Item(cells, 2));
  IUvraObject& item = *held_.back().payload.object;
  auto* list = dynamic_cast<CKeisenCellContents*>(
      control_->GetDocument()->GetChild(static_cast<int>(DocumentChild::kKeisenCellContents), false));
  ASSERT_NE(list, nullptr);
  CKeisenCellContent* content = list->At(1);
  ASSERT_NE(content, nullptr);
  const auto put = [&](std::int32_t v) {
    MacroValue value;
    value.SetLong(v);
    EXPECT_EQ(MacroPutProperty(item, u"Select", value), S_OK);
  };
  put(1);
  EXPECT_EQ(Get(item, u"Select").ToLong(), 1);
  EXPECT_TRUE(content->Highlighted());
  put(0);
  EXPECT_FALSE(content->Highlighted());
  put(2);
  EXPECT_TRUE(content->Highlighted());
  put(0);
  EXPECT_EQ(Get(item, u"Select").ToLong(), 0);
  EXPECT_TRUE(content->Highlighted());
  CKeisenCellAccess* access = Access();
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->SetSelect(0, 1), S_OK);
  EXPECT_EQ(access->SetSelect(2, 1), static_cast<HRESULT>(0x80070057));
  access->Release();
}

// Any edit of the text lists the cells again; an item the new list gave up answers as an empty cell.
TEST_F(KeisenCellContentsTest, AnEditListsTheCellsAgainAndGivenUpItemsAnswerNothing) {
  BuildRows({{{0, 8, u"ab"}}});
  IUvraObject& cells = Cells();
  held_.push_back(Item(cells, 1));
  IUvraObject& old = *held_.back().payload.object;
  EXPECT_EQ(Utf16ToUtf8(panes::ArgText(Get(old, u"Text"))), "ab");
  CTextStore& main = testing::MainTextStore(*control_);
  CKeisenTags tags(&main);
  // A second cell typed in after the first.
  const std::int32_t at = Get(old, u"Tdp").ToLong() + 2;
  ASSERT_GT(tags.InsertTag(at, 8, 16, 255, 0, nullptr, 0), 0);
  control_->GetLayoutManager()->Reset();
  EXPECT_EQ(Get(cells, u"Count").ToLong(), 2);
  EXPECT_EQ(Get(old, u"Ldp").Type(), kMacroEmpty);
  EXPECT_EQ(Get(old, u"Text").Type(), kMacroEmpty);
}

}  // namespace
}  // namespace mavo::ovmavo
