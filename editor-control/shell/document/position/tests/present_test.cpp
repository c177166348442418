/*
 * Drives the Present object the way a macro does, from the control's dispatch to Document to
 * Present, with members looked up by name. The tests put text straight into the main text store,
 * place the caret and compare what the members answer. Where a ruled line is needed, a cell is
 * added to the laid-out line by hand or a row is written to the store first. Type resets the
 * layout, so text has to be complete before a cell is added that way.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece_store.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::kMacroEmpty;

class PresentTest : public PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    Take(document_, Get(*control_->GetDispatch(), u"Document"));
    ASSERT_NE(ObjectOf(document_), nullptr);
    Take(present_, Get(*ObjectOf(document_), u"Present"));
    ASSERT_NE(ObjectOf(present_), nullptr);
  }
  // The values are let go in the reverse order of SetUp and before the base fixture takes the
  // control down.
  void TearDown() override {
    present_.Clear();
    document_.Clear();
    PaneFixture::TearDown();
  }
  CTextStore& Main() {
    CTextStore* main = nullptr;
    EXPECT_TRUE(control_->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main));
    return *main;
  }
  void Type(std::u16string_view text) {
    const auto n = static_cast<std::int32_t>(text.size());
    // The text goes in front of the store's last unit, so repeated calls append: "ab" and then "c"
    // give "abc".
    EXPECT_EQ(Main().InsertUnitsDefault(Main().Count() - 1, n, text.data()), n);
    // Changed behind the editing engine's back: laid out anew.
    control_->GetLayoutManager()->Reset();
  }
  // A ruled-line cell on the caret's line.
  void MakeCaretLineRuled() {
    CEditCaret& caret = *control_->GetEditCaret();
    // The caret's line number is read below to pick the layout line, so the caret is first brought
    // in step with the layout that Type has reset.
    ASSERT_EQ(caret.UpdateCaretPosition(), 1);
    CTextFlow* flow = control_->GetEditPublic()->Host().GetPartFlow(0);
    ASSERT_NE(flow, nullptr);
    CLayoutLine* line = flow->GetLine(caret.GetLine());
    ASSERT_NE(line, nullptr);
    // A default cell is enough to make the line count as ruled. It exists in the layout alone, not
    // in the text store, so this call belongs after the last layout reset.
    line->keisenCells.emplace_back();
  }
  // The caret's location holds the unit it stands on.
  // Placed at the position; where the caret steps over an element, the
  // location is made to stand on the element itself.
  void MoveCaretTo(std::int32_t position) {
    CEditCaret& caret = *control_->GetEditCaret();
    EXPECT_EQ(caret.JumpToPosition(position, CEditCaret::kPlaceByMove), 1) << position;
    CEditLocation at = caret.GetLocation();
    if (at.position == position) return;
    at.position = position;
    caret.SetLocationForTests(at);
  }
  IUvraObject& Present() { return *ObjectOf(present_); }

  MacroValue document_;
  MacroValue present_;
};

TEST_F(PresentTest, CharacterValueIsThePlainCharacterAtTheCaret) {
  // "ab", a comment element with a hidden part, "c".
  Type(u"ab");
  CElementEditor elements(&Main(), control_->GetDocumentModel());
  const std::int32_t element = elements.InsertElement(2, 25, 0, 0, nullptr, 0, 0, 0, 1, u"x", nullptr, nullptr);
  // The answer serves as the element's length n in units: a is at 0, b at 1, the element starts at
  // 2, c is at n + 2 and the store's last unit at n + 3.
  ASSERT_GT(element, 0);
  Type(u"c");
  const struct {
    std::int32_t position;
    std::u16string value;
  // The element has no cell of its own: a caret on it stands in the cell of
  // the character after it.
  } cases[] = {{0, u"a"}, {1, u"b"}, {2, u"c"}, {2 + element, u"c"}, {3 + element, u""}};
  for (const auto& c : cases) {
    MoveCaretTo(c.position);
    MacroValue character = Get(Present(), u"Character");
    ASSERT_NE(ObjectOf(character), nullptr);
    EXPECT_EQ(Text(Get(*ObjectOf(character), u"Value")), c.value) << c.position;
  }
}

TEST_F(PresentTest, EachCharacterRequestHandsOutANewObjectAndTheOldOneStaysUsable) {
  Type(u"xy");
  MacroValue first = Get(Present(), u"Character");
  MacroValue second = Get(Present(), u"Character");
  ASSERT_NE(ObjectOf(first), nullptr);
  EXPECT_NE(ObjectOf(first), ObjectOf(second));
  MoveCaretTo(1);
  // The first object was requested with the caret on x. It answers y because it reads the caret
  // when Value is asked for, not when the object is made.
  EXPECT_EQ(Text(Get(*ObjectOf(first), u"Value")), u"y");
  // Putting Value changes nothing.
  EXPECT_EQ(Put(*ObjectOf(first), u"Value", Arg::Text(u"z")), platform::S_OK);
  EXPECT_EQ(Text(Get(*ObjectOf(second), u"Value")), u"y");
  // Once the control is gone the object answers nothing but stays callable.
  document_.Clear();
  panesValue_.Clear();
  control_->Release();
  // The test's reference is given up, so the pointer must not be used again; the value first still
  // holds its character object.
  control_ = nullptr;
  EXPECT_EQ(Text(Get(*ObjectOf(first), u"Value")), u"");
}

TEST_F(PresentTest, LineAnswersFromTheCaretsLine) {
  Type(u"a");
  MacroValue line = Get(Present(), u"Line");
  IUvraObject& l = *ObjectOf(line);
  // The same Line object is asked before and after the cell is added, so the change from false to
  // true shows that it keeps no earlier answer.
  EXPECT_FALSE(Get(l, u"IsKeisenLine").ToBool());
  MakeCaretLineRuled();
  EXPECT_TRUE(Get(l, u"IsKeisenLine").ToBool());
  EXPECT_FALSE(Get(l, u"IsCommentLine").ToBool());
  EXPECT_FALSE(Get(l, u"IsPageStyleBorder").ToBool());
}

// The ruled-cell attributes object is made once and answered again, even where the caret is in no cell.
TEST_F(PresentTest, TheCellAttributesObjectIsMadeOnceAndKept) {
  Type(u"a");
  const MacroValue first = Get(Present(), u"KeisenCell");
  ASSERT_EQ(first.Type(), platform::kMacroObject);
  // Comparing the pointers is meaningful because first still holds its object, so the address
  // cannot have been given to a new one.
  EXPECT_EQ(Get(Present(), u"KeisenCell").payload.object, first.payload.object);
  // No ruled cell lies at the caret, so there is nothing to read and the get leaves its result
  // empty.
  EXPECT_EQ(Get(*first.payload.object, u"Pattern").Type(), kMacroEmpty);
}

TEST_F(PresentTest, QueriesThatFindNothingAnswerEmpty) {
  Type(u"a");
  // The line is ruled in the layout but no row is stored for it, so the ruled-line queries below
  // have nothing to read.
  MakeCaretLineRuled();
  for (const char16_t* name : {u"Application", u"Parent", u"Keisen", u"Paragraph", u"Page", u"frame", u"LayoutBox",
                               u"MergeField", u"OleObject", u"MemoField", u"DocumentButton",
                               u"Hyperlink", u"KeisenLineStatus"}) {
    // These names are plain ASCII, so narrowing them unit by unit still gives a readable message.
    EXPECT_EQ(Get(Present(), name).Type(), kMacroEmpty) << std::string(name, name + std::char_traits<char16_t>::length(name));
  }
  for (const char16_t* name : {u"HasKeisenPiece", u"V7GetPieceOfKeisen", u"xovGetDiagonalsInText",
                               u"xovGetParenthesesInText"}) {
    EXPECT_EQ(Call(Present(), name).Type(), kMacroEmpty);
  }
  EXPECT_EQ(Call(Present(), u"IsExecutable", {Arg::Long(400)}).ToLong(), 0);
  EXPECT_EQ(Call(Present(), u"IsExecutable", {Arg::Long(7)}).ToLong(), 0);
}

TEST_F(PresentTest, IsExecutableAnswersTheRuledLineCheckOfCommand400AtTheCaret) {
  Type(u"abc");
  ASSERT_EQ(control_->GetEditCaret()->UpdateCaretPosition(), 1);
  EXPECT_EQ(Call(Present(), u"IsExecutable", {Arg::Long(400)}).ToLong(), 2) << "an ordinary line";
  EXPECT_EQ(Call(Present(), u"IsExecutable", {Arg::Long(401)}).ToLong(), 0) << "no check: 0";
  // Text and caret stay as they were, so the change of the answer from 2 to 0 comes from the cell
  // alone.
  MakeCaretLineRuled();
  EXPECT_EQ(Call(Present(), u"IsExecutable", {Arg::Long(400)}).ToLong(), 0) << "in a ruled cell's text";
}

// The caret's line made a ruled-line line whose row holds a centre line over
// the first column and the upper half of the line in its middle.
TEST_F(PresentTest, TheRuledLineQueriesReadTheCaretLinesRow) {
  Type(u"abcd");
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.UpdateCaretPosition(), 1);
  CTextFlow* flow = control_->GetEditPublic()->Host().GetPartFlow(0);
  ASSERT_NE(flow, nullptr);
  const std::int32_t positions = 2 * flow->GetLineStyleValue(caret.GetLine());
  // The pieces are written at the row's first positions and read up to a + 2, so a shorter row
  // would not do.
  ASSERT_GT(positions, 4);
  CKeisenGrid row;
  ASSERT_EQ(row.PrepareRow(&Main(), flow->GetLine(caret.GetLine())->StartPosition(), positions), 1);
  // The two pieces get different line kinds, 3 and 2, so the lookups at the end can tell which of
  // them a side came from.
  row.SetHorizontalRun(0, 1, CKeisenGrid::kCentre, {3, 0xFF, 1}, CKeisenGrid::kRoomOne);
  row.SetVerticalAt(1, 1, {2, 0, 0}, CKeisenGrid::kRoomOne);
  std::int32_t delta = 0;
  // The grid is filled in memory and reaches the text store here. The layout is then reset to take
  // up the new text, and the cell is added last because it would not outlast that reset.
  ASSERT_EQ(row.WriteRowRaw(delta), 1);
  control_->GetLayoutManager()->Reset();
  MakeCaretLineRuled();
  ASSERT_EQ(caret.GetColumn(), 0);

  EXPECT_EQ(Call(Present(), u"HasKeisenPiece", {Arg::Long(3)}).ToLong(), 3) << "sides 2 at a and a + 1";
  EXPECT_EQ(Call(Present(), u"HasKeisenPiece", {Arg::Long(1)}).ToLong(), 1) << "side 0 at a + 1";
  EXPECT_EQ(Call(Present(), u"HasKeisenPiece", {Arg::Long(2)}).ToLong(), 0);
  MacroValue status = Get(Present(), u"KeisenLineStatus");
  ASSERT_EQ(status.Type(), platform::kMacroArray);
  const std::vector<std::uint8_t> kinds = {1, 0, 1, 0};
  for (std::uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(automation::MacroArray::InOrder(status, i).payload.byte, kinds[i]) << i;
  }
  MacroValue piece = Call(Present(), u"V7GetPieceOfKeisen");
  ASSERT_EQ(piece.Type(), platform::kMacroArray);
  // Looks up a side and then a field within it. A missing key gives -1, which no expectation below
  // uses, so a missing side cannot pass for one whose line kind is 0.
  const auto look = [&](std::u16string_view side, std::u16string_view field) {
    const platform::MacroValueRecord* s = platform::MacroArrayFindKey(piece, side);
    const platform::MacroValueRecord* f = s ? platform::MacroArrayFindKey(*s, field) : nullptr;
    return f ? f->payload.i32 : -1;
  };
  EXPECT_EQ(look(u"通常左", u"線種"), 3) << "the centre line at a";
  EXPECT_EQ(look(u"通常左", u"線色"), 0xFF);
  EXPECT_EQ(look(u"半角上", u"線種"), 2) << "the upper half at a + 1";
  EXPECT_EQ(look(u"全角上", u"線種"), 0) << "nothing at a + 2";
}

TEST_F(PresentTest, TheDrawnLineListsNameTheFreeLinesAndBracesOfTheText) {
  Type(u"abcd");
  auto* manager = dynamic_cast<CKeisenManager*>(control_->GetDocumentModel()->GetKeisenStore());
  ASSERT_NE(manager, nullptr);
  // The piece store has to exist before InsertPiece can put a line into it.
  ASSERT_NE(manager->EnsureStore(), nullptr);
  // The last number of each point is its half cell: 3 reads back below as cell 2, column 2, and 8
  // as cell 4, column 1.
  CKeisenPiece line = CKeisenPiece::DrawnLine({0, 1, 3}, {2, 2, 8}, 1, 0);
  line.lineKind = 4;
  ASSERT_EQ(manager->InsertPiece(0, line), 1);
  // Lines and braces are listed apart, and a list with nothing in it answers empty rather than an
  // array of no elements.
  EXPECT_EQ(Call(Present(), u"xovGetParenthesesInText").Type(), kMacroEmpty) << "no brace";
  MacroValue lines = Call(Present(), u"xovGetDiagonalsInText");
  ASSERT_EQ(lines.Type(), platform::kMacroArray);
  ASSERT_EQ(platform::MacroArrayCount(lines), 1u);
  const platform::MacroValueRecord& first = automation::MacroArray::InOrder(lines, 0);
  const struct {
    std::u16string_view key;
    std::int32_t value;
  } fields[] = {{u"始点ページ", 1}, {u"始点位置Ｘ", 2}, {u"始点位置Ｙ", 1}, {u"始点カーソル列位置", 2},
                {u"始点カーソル行位置", 1}, {u"終点ページ", 1}, {u"終点位置Ｘ", 4}, {u"終点位置Ｙ", 1},
                {u"終点カーソル列位置", 1}, {u"終点カーソル行位置", 2}, {u"線種", 4}, {u"線色", 0},
                {u"始点矢印", 1}, {u"終点矢印", 0}};
  for (const auto& f : fields) {
    const platform::MacroValueRecord* v = platform::MacroArrayFindKey(first, f.key);
    ASSERT_NE(v, nullptr) << std::string(f.key.begin(), f.key.end());
    EXPECT_EQ(v->payload.i32, f.value) << std::string(f.key.begin(), f.key.end());
  }
}

TEST_F(PresentTest, TheDocumentKeepsOnePresentObject) {
  MacroValue again = Get(*ObjectOf(document_), u"Present");
  // The second request must give the very object SetUp got, in contrast to Character, which makes
  // a new one each time.
  EXPECT_EQ(ObjectOf(again), &Present());
}

}  // namespace
}  // namespace mavo::ovmavo::testing

namespace mavo::ovmavo::testing {
namespace {

// On A4 the body column that shows the caret's line spans the paper less the
// left and right margins.
TEST_F(PresentTest, StageWidthIsTheWidthOfTheAreaThatShowsTheCaretsLine) {
  Type(u"a");
  const DocumentPageStyleRecord& page = control_->GetDocumentModel()->GetStyleTable()->DocumentPageStyle();
  ASSERT_EQ(page.PageWidth, 21000);
  const MacroValue width = Get(Present(), u"StageWidth");
  ASSERT_EQ(width.Type(), platform::kMacroDouble);
  // Page lengths are in hundredths of a millimetre: 21000 is the 210 mm of A4, and the factor 0.01
  // makes the answer millimetres. Margins of 3000 on both sides, for example, would give 150.
  EXPECT_DOUBLE_EQ(width.ToDouble(), (21000 - page.PageMargins[2] - page.PageMargins[3]) * 0.01);
}

}  // namespace
}  // namespace mavo::ovmavo::testing
