#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_operation_lines.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/rulelines/keisen_operation.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// A row of three lines whose first cell holds two characters a line:
// あい above えお above nothing, and a second cell beside it.
class KeisenOperationTest : public EditEngineFixture {
 protected:
  // The half columns of a cell that holds two characters but not three.
  void MeasureCells() {
    ASSERT_NO_FATAL_FAILURE(Build(u"あ"));
    const CLayoutLine& line = *flow->GetLine(0);
    ASSERT_GT(line.columnWidth, 0);
    two = static_cast<std::uint16_t>(2 * ((2 * line.charSize + line.columnWidth - 1) / line.columnWidth));
    DropEngine();
  }
  void AppendRow(const std::vector<std::u16string>& texts) {
    CKeisenTags tags(mainText());
    std::uint16_t first = 0;
    for (const std::u16string& text : texts) {
      ASSERT_GT(tags.InsertTag(mainText()->Count() - 1, first, static_cast<std::uint16_t>(first + two), 255, 0, nullptr, 0),
                0);
      Insert(text, mainText()->Count() - 1);
      first = static_cast<std::uint16_t>(first + two);
    }
    Insert(u"\x0E", mainText()->Count() - 1);
  }
  void Open() {
    ASSERT_NO_FATAL_FAILURE(MeasureCells());
    AppendRow({u"あい", u"う"});
    AppendRow({u"えお", u""});
    AppendRow({u"", u""});
    Insert(u"か", mainText()->Count() - 1);
    Build(u"");
    composer = flow->GetComposer();
    ASSERT_EQ(CellText(0), u"あい");
    ASSERT_EQ(CellText(1), u"えお");
    static_cast<void>(owner.log.EndStep());  // whatever the first composition moved
  }
  std::u16string CellText(std::int32_t line) {
    const LineKeisenCell& c = flow->GetLine(line)->keisenCells.at(0);
    return Text().substr(static_cast<std::size_t>(c.textStart), static_cast<std::size_t>(c.textEnd - c.textStart));
  }
  // The table code puts a character into the first piece, as a refit does.
  void PutIntoFirstPiece() {
    const std::int32_t at = flow->GetLine(0)->keisenCells.at(0).textEnd;
    Insert(u"き", at);
    flow->ShiftPositions(0, at, 1);
  }
  CLineComposer* composer = nullptr;
  std::uint16_t two = 4;
};

TEST_F(KeisenOperationTest, AnOperationUnderTheBulkEditMarkSpillsTheOverflowAheadOfThePieceBelow) {
  struct Case {
    const char* name;
    bool bulk;
    std::vector<std::u16string> pieces;
  } cases[] = {
      {"bulk edit: the spilled text keeps apart from the piece's own", true, {u"あい", u"き\n", u"えお"}},
      {"ordinary: the cell's text flows on", false, {u"あい", u"きえ", u"お"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open());
    PutIntoFirstPiece();
    ASSERT_EQ(owner.log.EndStep(), 1);
    const std::u16string put = Text();
    CEditText text(engine);
    ASSERT_EQ(text.SelectPart(0), 1);
    CEditTextKeisenLines lines(text);
    CKeisenOperation op;
    op.BindLines(&lines);
    op.SetBulkEditMark(c.bulk);
    ASSERT_EQ(op.Reformat(0, 2), 1);
    EXPECT_FALSE(composer->IsBulkEdit()) << "the mark ends with the operation";
    const std::vector<std::u16string> pieces = {CellText(0), CellText(1), CellText(2)};
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(Text().substr(Text().size() - 1), u"か") << "the text after the row is kept";
    ASSERT_EQ(owner.log.EndStep(), 1);
    const std::u16string spilled = Text();
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Text(), put);
    ASSERT_EQ(owner.log.Redo(), 1);
    EXPECT_EQ(Text(), spilled);
    EXPECT_EQ(flow->GetLine(3)->StartPosition(), static_cast<std::int32_t>(spilled.size()) - 1)
        << "the line after the row moved with the text";
  }
}

TEST_F(KeisenOperationTest, TypingPastAFullCellTakesTheCaretDownWithTheText) {
  ASSERT_NO_FATAL_FAILURE(MeasureCells());
  const std::u16string classes(2u * two, char16_t{0x1});
  ASSERT_EQ(SetParagraphText(*mainText(), 0, classes.data(), nullptr, 2 * two), 1);
  AppendRow({u"あい", u"う"});
  Insert(u"か", mainText()->Count() - 1);
  Build(u"");
  composer = flow->GetComposer();
  static_cast<void>(owner.log.EndStep());  // whatever the first composition moved
  CEditCaret* caret = engine->GetCaret();
  ASSERT_NE(caret, nullptr);
  ASSERT_EQ(caret->JumpToPosition(flow->GetLine(0)->keisenCells.at(0).textEnd, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(caret->GetLine(), 0);
  const char16_t typed = u'え';
  ASSERT_EQ(engine->InsertTypedText(&typed, 1), 1);
  ASSERT_EQ(flow->GetLine(1)->keisenCells.size(), 2u) << "the row grew by a row line";
  EXPECT_EQ(CellText(0), u"あい");
  EXPECT_EQ(CellText(1), u"え");
  EXPECT_EQ(caret->GetLine(), 1) << "the caret went down with the typed character";
  EXPECT_EQ(caret->GetPositionOfLocation(), flow->GetLine(1)->keisenCells.at(0).textStart + 1);
}

// A position marked after the text of the lower piece of a cell whose text
// flows on when the first piece takes one more character: the marked
// relayout keeps the mark after its character, now in the piece below; a
// plain relayout lays the same lines out and leaves no mark to read.
TEST_F(KeisenOperationTest, AMarkedPositionGoesWithItsCharacterIntoThePieceBelow) {
  struct Case {
    const char* name;
    bool marked;
  } cases[] = {{"marked relayout", true}, {"plain relayout", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open());
    PutIntoFirstPiece();
    CEditText text(engine);
    ASSERT_EQ(text.SelectPart(0), 1);
    const std::int32_t at = flow->GetLine(1)->keisenCells.at(0).textStart + 2;
    ASSERT_EQ(Text().at(static_cast<std::size_t>(at - 1)), u'お');
    ASSERT_EQ(text.MarkPosition(at), 1);
    ASSERT_EQ(c.marked ? text.RelayoutLineSpanMarked(0, 2) : text.RelayoutLineSpan(0, 2), 1);
    ASSERT_EQ(CellText(2), u"お") << "the cell's text flowed on";
    std::int32_t read = -1;
    ASSERT_EQ(text.ReadMarkedPosition(read), c.marked ? 1 : 0);
    if (!c.marked) continue;
    EXPECT_EQ(read, flow->GetLine(2)->keisenCells.at(0).textStart + 1);
    EXPECT_EQ(Text().at(static_cast<std::size_t>(read - 1)), u'お');
    EXPECT_EQ(text.ReadMarkedPosition(read), 0) << "reading takes the mark away";
  }
}

// On plain lines the mark moves with the text put in or taken away before it.
TEST_F(KeisenOperationTest, AMarkOnAPlainLineMovesWithTheTextBeforeIt) {
  ASSERT_NO_FATAL_FAILURE(Build(u"abcdef"));
  CEditText text(engine);
  ASSERT_EQ(text.SelectPart(0), 1);
  ASSERT_EQ(text.SetLine(0), 0);
  ASSERT_EQ(text.MarkPosition(4), 1);
  ASSERT_EQ(text.InsertStoreUnits(1, 2, u"XY", false), 2);
  ASSERT_EQ(text.DeleteSpan(0, 1, false), 1);
  ASSERT_EQ(text.RelayoutLineSpanMarked(0, 0), 1);
  std::int32_t read = -1;
  ASSERT_EQ(text.ReadMarkedPosition(read), 1);
  EXPECT_EQ(read, 5);
  EXPECT_EQ(Text().at(static_cast<std::size_t>(read)), u'e');
}

TEST_F(KeisenOperationTest, AnOperationWithoutLinesFails) {
  CKeisenOperation op;
  EXPECT_EQ(op.Reformat(0, 1), 0);
  EXPECT_EQ(op.GetError(), CKeisenOperation::kGeneralFailure);
}

}  // namespace
}  // namespace mavo::ovmavo
