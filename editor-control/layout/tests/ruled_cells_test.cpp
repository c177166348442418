/*
 * Exercises the line composer on paragraphs whose rows are made of ruled cells. Rows are written
 * straight into the text as cell tags, cell text and a closing unit, then composed, and the
 * outcome is read back from the line records, the segments, the loaded line box and the raw units.
 * A piece that overlaps a cell on the line above shares that cell's reference, so text can flow
 * down into it or come up from it. The undo tests depend on order: an edit is closed as one log
 * step and the composer's own changes as the next, so a single Undo takes back the composer's part
 * and leaves the edit. Cell positions hold for the latest composition, which is why the tests read
 * them again after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/layout/tests/line_composer_fixture.h"
#include "editor-control/rulelines/keisen_undo_replay.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/tables/keisen_store.h"

namespace mavo::ovmavo {
namespace {

using testing::kWidth;
using testing::LineComposerTest;
using Ref = CLineComposer::CellRef;

// Rows built by hand: a cell tag per cell (first and last half column,
// alignment, flags), its text, and the unit that ends the row line.
class RuledCellsTest : public LineComposerTest {
 protected:
  // One cell of a hand-built row. The columns are half columns, so {0, 12} covers six whole
  // columns, and neighbouring cells share a boundary value, as in {0, 12} and {12, 24}. Alignment
  // 255 leaves the choice to the paragraph.
  struct Cell {
    std::uint16_t first;
    std::uint16_t last;
    std::uint16_t alignment;
    std::u16string text;
    std::uint16_t flags = 0;
  };
  // Appends one row line in front of the paragraph's last unit, which stays last throughout. The
  // row closes with unit 14 unless the caller passes another, such as 12. Nothing is composed or
  // closed in the undo log here, so a test that uses undo ends the step itself before composing.
  void AppendRow(const std::vector<Cell>& cells, char16_t end = 14) {
    CKeisenTags tags(mainText());
    for (const Cell& c : cells) {
      // Count is read again for each insertion because the text has just grown: the tag goes in
      // before the last unit, and the cell's text then goes between that tag and the last unit.
      const std::int32_t at = mainText()->Count() - 1;
      ASSERT_GT(tags.InsertTag(at, c.first, c.last, c.alignment, c.flags, nullptr, 0), 0);
      Insert(c.text, mainText()->Count() - 1);
    }
    Insert(std::u16string(1, end), mainText()->Count() - 1);
  }
  std::int32_t X(std::int32_t halfColumn) {
    const std::int32_t column = composer->GetLine(0)->columnWidth;
    return column * (halfColumn / 2) + column * (halfColumn % 2) / 2;
  }
  // Returns a reference into the line's own record. The tests call it afresh after an edit or a
  // composition instead of keeping the reference. The index is not checked, so tests whose cell
  // count is in question assert the size first.
  const LineKeisenCell& KCell(std::int32_t line, std::size_t i) { return composer->GetLine(line)->keisenCells[i]; }
  // The row template of the paragraph at 0: every half column of a cell.
  void SetTemplate(std::uint16_t halves) {
    // One unit of value 1 per half column: a template over 8 half columns is a string of eight
    // such units. The length passed must match the right edge of the rows built over it.
    const std::u16string classes(halves, char16_t{0x1});
    ASSERT_EQ(SetParagraphText(*mainText(), 0, classes.data(), nullptr, halves), 1);
  }
  // Copies the paragraph unit by unit, tags and closing units included, so an index into the
  // result is a text position. The undo tests compare these snapshots, which catches a changed tag
  // as well as changed text.
  std::u16string Units() {
    std::u16string out;
    for (std::int32_t i = 0; i < mainText()->Count(); ++i) out += mainText()->GetUnit(i);
    return out;
  }
  // Takes the units from textStart up to, but not including, textEnd. An end mark inside the piece
  // is part of the result, so comparing with plain text also shows that no mark is there.
  std::u16string CellText(std::int32_t line, std::size_t i) {
    const LineKeisenCell& c = KCell(line, i);
    return Units().substr(static_cast<std::size_t>(c.textStart), static_cast<std::size_t>(c.textEnd - c.textStart));
  }
  // A row of two lines whose first cell holds あい above えお, and か after
  // the row; composed in a managed flow.
  void TwoLineCell() {
    // The width has to be measured before the rows exist, since measuring composes the paragraph.
    // Both rows are built with flags 0, which lets the second line's pieces continue the cells
    // above without an end mark between them.
    const std::uint16_t two = TwoCharacterColumns();
    const auto four = static_cast<std::uint16_t>(2 * two);
    SetTemplate(four);
    AppendRow({{0, two, 255, u"あい"}, {two, four, 255, u"う"}});
    AppendRow({{0, two, 255, u"えお"}, {two, four, 255, u""}});
    Insert(u"か", mainText()->Count() - 1);
    // Closes the set-up as a step of its own, so that a later Undo cannot reach into the building
    // of the rows.
    ASSERT_EQ(owner.log.EndStep(), 1);
    ComposeManaged(kWidth);
    static_cast<void>(owner.log.EndStep());  // whatever the first composition moved
    ASSERT_EQ(CellText(0, 0), u"あい");
    ASSERT_EQ(CellText(1, 0), u"えお");
  }
  // An edit as the editing engine makes it, then the paragraph composed.
  void TypeAt(std::int32_t at, const std::u16string& text) {
    // The order matters: the text changes first, then the line records from this position on are
    // shifted by the same number of units, and the step is closed before anything is composed.
    // Without the shift the records would still describe the old positions when composition
    // starts.
    Insert(text, at);
    composer->ShiftPositions(0, at, static_cast<std::int32_t>(text.size()));
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  // The counterpart of TypeAt: the records are shifted by the negative count, and the deletion is
  // closed as its own undo step.
  void DeleteAt(std::int32_t at, std::int32_t count) {
    ASSERT_EQ(mainText()->DeleteUnits(at, count), count);
    composer->ShiftPositions(0, at, -count);
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  void Recompose() {
    std::int32_t next = 0;
    ASSERT_EQ(composer->FormatLines(0, 0, next), 1);
    ASSERT_EQ(owner.log.EndStep(), 1) << "the composer's edits are logged";
  }
  // Where the plain line after the rows starts, and whether the text there is what it was.
  std::int32_t LineOf(char16_t c) {
    // Looks up the first occurrence of the character and answers with the index of the line that
    // holds it. The character has to be in the text, and should not occur in an earlier cell,
    // because find would stop there.
    const std::int32_t at = static_cast<std::int32_t>(Units().find(c));
    return composer->GetFlow()->FindLineOfPosition(0, at, false);
  }
  // The even half column where a cell from 0 holds two characters of the
  // document's size but not three.
  std::uint16_t TwoCharacterColumns() {
    // Column width is known only after a composition, so this composes the paragraph as it stands.
    Compose(kWidth);
    const std::int32_t column = composer->GetLine(0)->columnWidth;
    // Rounds up to whole columns. With characters 20 wide and columns 15 wide, (40 + 14) / 15 is 3
    // columns, or 6 half columns: 45 holds two characters (40) but not three (60). Rounding adds
    // less than one column, so a third character stays out as long as a column is no wider than a
    // character.
    const std::int32_t columns = (2 * testing::kSize + column - 1) / column;
    return static_cast<std::uint16_t>(2 * columns);
  }
};

TEST_F(RuledCellsTest, EachCellGetsItsOwnSegmentAndItsReference) {
  AppendRow({{0, 12, 255, u"あい"}, {12, 24, 1, u"う"}, {24, 40, 255, u""}});
  // Text the table code put into continued pieces carries its change mark.
  AppendRow({{0, 12, 255, u"え", 0x4}, {12, 40, 255, u"おか", 0x4}}, 12);
  Insert(u"き", mainText()->Count() - 1);
  Compose(kWidth);
  CKeisenTags tags(mainText());
  // The first tag stands at position 0, so its length is also the position where the first cell's
  // text begins.
  const std::int32_t header = tags.GetTagLength(0);
  ASSERT_GT(header, 0);
  const CLayoutLine& row = *composer->GetLine(0);
  ASSERT_EQ(row.keisenCells.size(), 3u);
  ASSERT_EQ(row.SegmentCount(), 3);
  const std::vector<std::int32_t> lefts = {row.segments[0].intervalLeft, row.segments[1].intervalLeft,
                                           row.segments[2].intervalLeft};
  EXPECT_EQ(lefts, (std::vector<std::int32_t>{X(0), X(12), X(24)}));
  EXPECT_EQ(row.segments[2].intervalWidth, X(40) - X(24));
  EXPECT_FALSE(row.segments[0].flags & CLineSegment::kCellAlignment) << "255 is the paragraph's";
  EXPECT_TRUE(row.segments[1].flags & CLineSegment::kCellAlignment);
  EXPECT_EQ(row.segments[1].alignment, 1);
  // Cell 1's one character stands in the middle of its cell.
  const std::int32_t oneChar = row.segments[1].textEnd - row.segments[1].textStart;
  // The free width is split evenly: in a cell 120 wide, a character 20 wide leaves 100 and starts
  // 50 from the cell's left.
  EXPECT_EQ(row.segments[1].textStart, X(12) + (X(24) - X(12) - oneChar) / 2);
  EXPECT_EQ(KCell(0, 0).textStart, header);
  EXPECT_EQ(KCell(0, 0).textEnd, header + 3) << "up to the next tag, over the end mark after its text";
  EXPECT_EQ(mainText()->GetUnit(header + 2), u'\n');
  // The rows were built without end marks, so the additional units in cells 0 and 1 come from the
  // composer. Cell 2 gets none: the wide piece below overlaps both cell 1 and cell 2 but continues
  // cell 1, which leaves cell 2 with nothing below it.
  const std::vector<std::int32_t> used = {KCell(0, 0).usedLength, KCell(0, 1).usedLength, KCell(0, 2).usedLength};
  EXPECT_EQ(used, (std::vector<std::int32_t>{3, 2, 0})) << "end marks above the continued pieces with text";
  // The used end leaves the end mark out while usedLength counts it, so 3, 2, 0 becomes 2, 1, 0.
  const std::vector<std::int32_t> usedEnds = {composer->GetCellUsedEnd(0, 0), composer->GetCellUsedEnd(0, 1),
                                              composer->GetCellUsedEnd(0, 2)};
  EXPECT_EQ(usedEnds, (std::vector<std::int32_t>{2, 1, 0}));
  EXPECT_TRUE(KCell(0, 1).flags & LineKeisenCell::kEndsWithEndMark);
  EXPECT_FALSE(KCell(0, 2).flags & LineKeisenCell::kEndsWithEndMark);
  EXPECT_TRUE(KCell(0, 0).flags & LineKeisenCell::kTextEnded);
  // The unit that closes the row stands at the last cell's textEnd, outside the cell, so the
  // following line starts one unit later.
  EXPECT_TRUE(KCell(0, 0).flags & LineKeisenCell::kFirstPiece);
  // The row line ends after its end unit; the next row line starts there.
  const std::int32_t secondRow = KCell(0, 2).textEnd + 1;
  EXPECT_EQ(composer->GetLine(1)->StartPosition(), secondRow);
  // The wide cell of the second row continues the first cell it overlaps.
  const CLayoutLine& next = *composer->GetLine(1);
  ASSERT_EQ(next.keisenCells.size(), 2u);
  EXPECT_EQ((Ref{KCell(1, 0).rowId, KCell(1, 0).cellNumber}), (Ref{0, 0}));
  EXPECT_EQ((Ref{KCell(1, 1).rowId, KCell(1, 1).cellNumber}), (Ref{0, 1}));
  EXPECT_TRUE(KCell(1, 1).flags & LineKeisenCell::kContinued);
  EXPECT_TRUE(next.Has(CLayoutLine::kBreak12)) << "a row line ending with unit 12";
  EXPECT_TRUE(composer->GetLine(2)->keisenCells.empty()) << "plain text after the rows";
}

TEST_F(RuledCellsTest, ALoadedRowShowsEachCellsPieceInItsSegment) {
  AppendRow({{0, 12, 255, u"あい"}, {12, 24, 1, u"う"}, {24, 40, 255, u"えお"}});
  Compose(kWidth);
  const CLayoutLine& row = *composer->GetLine(0);
  ASSERT_EQ(composer->GetLineBox()->LoadLine(0, 0, 0), 1);
  const CLineBox& box = *composer->GetLineBox();
  std::u16string codes;
  std::vector<std::int32_t> xs, segments;
  for (std::int32_t i = 0; i < box.CellCount(); ++i) {
    // The ends of the pieces and the filler after them aside.
    if (box.GetCell(i)->flags & (LayoutCell::kGridFiller | LayoutCell::kZeroWidth | LayoutCell::kHalfTerminator)) {
      continue;
    }
    codes += static_cast<char16_t>(box.GetCell(i)->code);
    xs.push_back(box.GetCell(i)->x);
    segments.push_back(box.GetCell(i)->segment);
  }
  EXPECT_EQ(codes, u"あいうえお") << "the tags show nothing";
  EXPECT_EQ(segments, (std::vector<std::int32_t>{0, 0, 1, 2, 2}));
  // Box cell 0 is the first character, and its width stands for the others, since the text is made
  // of full-width characters of one size.
  const std::int32_t w = box.GetCell(0)->width;
  EXPECT_EQ(xs, (std::vector<std::int32_t>{X(0), X(0) + w, row.segments[1].textStart, X(24), X(24) + w}));
  EXPECT_EQ(row.segments[1].textStart, X(12) + (X(24) - X(12) - w) / 2);
}

// A loaded ruled line as letters: t text, h a half terminator (the text
// goes on below), z a zero-width terminator, f filler, m the end mark.
std::string Kinds(const CLineBox& box) {
  // The order of the tests decides when a box cell carries several of the flags: a half terminator
  // wins over a zero-width one, and both win over filler. Only a cell with none of them is judged
  // by its code, where 12 is the end mark.
  std::string out;
  for (std::int32_t i = 0; i < box.CellCount(); ++i) {
    const LayoutCell& c = *box.GetCell(i);
    if (c.flags & LayoutCell::kHalfTerminator) {
      out += 'h';
    } else if (c.flags & LayoutCell::kZeroWidth) {
      out += 'z';
    } else if (c.flags & LayoutCell::kGridFiller) {
      out += 'f';
    } else {
      out += c.code == 12 ? 'm' : 't';
    }
  }
  return out;
}

TEST_F(RuledCellsTest, ALoadedRuledLineEndsEachPieceAndFillsItsCells) {
  const std::uint16_t two = TwoCharacterColumns();
  // Leaves four half columns between the two cells that belong to neither of them, so that the
  // filler there can be told from the filler inside a cell.
  const auto gap = static_cast<std::uint16_t>(two + 4);
  const auto end = static_cast<std::uint16_t>(gap + two);
  AppendRow({{0, two, 255, u"あいう"}, {gap, end, 255, u"え"}});
  AppendRow({{0, two, 255, u""}, {gap, end, 255, u""}}, 12);
  Compose(kWidth);
  ASSERT_EQ(CellText(1, 0), u"う") << "the overflow went down into the piece below";
  CLineBox& box = *composer->GetLineBox();
  const std::int32_t column = composer->GetLine(0)->columnWidth;
  const std::int32_t size = composer->GetLine(0)->charSize;
  const struct {
    std::int32_t line;
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;  // each cell's left and right
  } rows[] = {{0, {{X(0), X(two)}, {X(gap), X(end)}}}, {1, {{X(0), X(two)}, {X(gap), X(end)}}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    ASSERT_EQ(box.LoadLine(row.line, 0, 0), 1);
    const std::string kinds = Kinds(box);
    // Each piece: its text, one terminator, filler up to the cell's right.
    std::string expected;
    for (std::size_t i = 0; i < 2; ++i) {
      const std::int32_t used = KCell(row.line, i).usedLength;
      expected += std::string(static_cast<std::size_t>(used), 't');
      const bool goesOn = row.line == 0 && i == 0;
      // Where the filler starts: after the text, plus half a character if the piece goes on below.
      // In a full cell that half passes the right edge: 40 + 10 against 40 is -10, and dividing by
      // a column of 20 truncates to 0, so no filler is expected.
      const std::int32_t after = row.cells[i].first + used * size + (goesOn ? size / 2 : 0);
      expected += goesOn ? 'h' : 'z';
      expected += std::string(static_cast<std::size_t>((row.cells[i].second - after) / column), 'f');
      if (i == 0) expected += std::string(4, 'f');  // the half columns between the cells
    }
    if (row.line == 1) expected += 'm';
    EXPECT_EQ(kinds, expected);
  }
  // The second row line ends with unit 12: its mark stands after the last filler.
  const LayoutCell& mark = *box.GetCell(box.CellCount() - 1);
  EXPECT_EQ(mark.position, composer->GetLine(2)->StartPosition() - 1);
  EXPECT_EQ(mark.width, size);
  ASSERT_EQ(box.LoadLine(0, 0, 0), 1);
  const std::string kinds = Kinds(box);
  const std::size_t h = kinds.find('h');
  ASSERT_NE(h, std::string::npos);
  EXPECT_TRUE(box.GetCell(static_cast<std::int32_t>(h) - 1)->flags & LayoutCell::kCellContinues);
  EXPECT_EQ(box.GetCell(static_cast<std::int32_t>(h))->width, size / 2);
  // The half columns between the cells, each its own width.
  const LayoutCell& firstHalf = *box.GetCell(static_cast<std::int32_t>(kinds.find('t', h)) - 4);
  EXPECT_EQ(firstHalf.x, X(two));
  EXPECT_EQ(firstHalf.width, X(two + 1) - X(two));
  EXPECT_EQ(firstHalf.position, -1) << "filler holds no text";
}

TEST_F(RuledCellsTest, CellsOutsideTheFreeIntervalGetNoSegment) {
  AppendRow({{0, 12, 255, u"あ"}, {12, 40, 255, u"い"}});
  // The first composition only supplies the column width that X needs; the second uses the
  // narrowed width.
  Compose(kWidth);
  const std::int32_t narrow = X(20);
  Compose(narrow);
  const CLayoutLine& row = *composer->GetLine(0);
  ASSERT_EQ(row.SegmentCount(), 1);
  EXPECT_EQ(row.segments[0].cellIndex, 0);
  EXPECT_FALSE(KCell(0, 0).flags & LineKeisenCell::kNoSegment);
  // The second cell runs from 12 to 40 and so begins inside the interval of 20, but it does not
  // fit in it. It keeps its record in keisenCells, marked as having no segment and with no text
  // used, so cell indexes and segment indexes need not agree.
  EXPECT_TRUE(KCell(0, 1).flags & LineKeisenCell::kNoSegment);
  EXPECT_EQ(KCell(0, 1).usedLength, 0);
}

TEST_F(RuledCellsTest, TagChangeMarksAreReadOnceAndCleared) {
  AppendRow({{0, 12, 255, u"あ", 0x14}});
  Compose(kWidth);
  CKeisenTags tags(mainText());
  // The value 0x14 sets two bits, 0x10 and 0x4, and neither may remain on the tag at position 0
  // after one composition.
  EXPECT_EQ(tags.GetFlags(0) & 0x14, 0);
}

TEST_F(RuledCellsTest, SpacesOverflowingAFullOneLineCellAreDeletedAndComeBackWithUndo) {
  const std::uint16_t two = TwoCharacterColumns();
  AppendRow({{0, two, 255, u"あい  "}, {two, static_cast<std::uint16_t>(2 * two), 255, u"う"}});
  Insert(u"え", mainText()->Count() - 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::int32_t count = mainText()->Count();
  ComposeManaged(kWidth);
  ASSERT_EQ(KCell(0, 0).usedLength, 2) << "two full-width characters fill two columns";
  // The cell was built with four units and two characters fill it, so the two spaces are what
  // goes.
  EXPECT_EQ(mainText()->Count(), count - 2);
  EXPECT_EQ(KCell(0, 0).textEnd, KCell(0, 0).textStart + 2);
  EXPECT_EQ(mainText()->GetUnit(KCell(0, 1).textStart), u'う');
  EXPECT_EQ(composer->GetLine(1)->StartPosition(), KCell(0, 1).textEnd + 1) << "the next line moved up with the text";
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(mainText()->Count(), count);
  // The undo must move the line records along with the text. Checking the next cell and the next
  // line as well shows that the positions after the deletion were shifted back too.
  EXPECT_EQ(KCell(0, 0).textEnd, KCell(0, 0).textStart + 4) << "the cell holds its spaces again";
  EXPECT_EQ(mainText()->GetUnit(KCell(0, 1).textStart), u'う');
  EXPECT_EQ(composer->GetLine(1)->StartPosition(), KCell(0, 1).textEnd + 1);
  EXPECT_EQ(mainText()->GetUnit(composer->GetLine(1)->StartPosition()), u'え');
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(mainText()->Count(), count - 2) << "the spaces are gone again";
  EXPECT_EQ(mainText()->GetUnit(KCell(0, 1).textStart), u'う');
  EXPECT_EQ(composer->GetLine(1)->StartPosition(), KCell(0, 1).textEnd + 1);
  EXPECT_EQ(mainText()->GetUnit(composer->GetLine(1)->StartPosition()), u'え');
  // The end of the cell the deletion reached is the composer's to set again.
  std::int32_t next = 0;
  ASSERT_EQ(composer->FormatLines(0, -1, next), 1);
  EXPECT_EQ(mainText()->Count(), count - 2);
  EXPECT_EQ(KCell(0, 0).textEnd, KCell(0, 0).textStart + 2);
}

TEST_F(RuledCellsTest, ACellOverThreeColumnsThenTwoTakesItsOverflowIntoThePieceBelow) {
  const std::uint16_t two = TwoCharacterColumns();
  // Three columns where a character is one column wide: two is then 4 and six is 6. The first row
  // is a single cell over the whole width, while the second row splits the same width at two.
  const auto six = static_cast<std::uint16_t>(3 * two / 2);
  AppendRow({{0, six, 255, u"あいう"}});
  AppendRow({{0, two, 255, u""}, {two, six, 255, u""}});
  Insert(u"か", mainText()->Count() - 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ComposeManaged(kWidth);
  ASSERT_EQ(KCell(0, 0).usedLength, 3) << "three characters fill the cell";
  EXPECT_EQ((Ref{KCell(1, 0).rowId, KCell(1, 0).cellNumber}), (Ref{0, 0})) << "the row it started on, its number";
  // textEnd is the position of the unit that closes the row, so the typed character becomes the
  // last of the full cell and is the one that has to go down.
  TypeAt(KCell(0, 0).textEnd, u"え");
  const std::u16string typed = Units();
  Recompose();
  const std::u16string composed = Units();
  EXPECT_EQ(CellText(0, 0), u"あいう");
  EXPECT_EQ(CellText(1, 0), u"え") << "the overflow went into the same cell over two columns";
  EXPECT_EQ(CellText(1, 1), u"");
  EXPECT_EQ(LineOf(u'か'), 2);
  // Takes back the composer's step only, so the text returns to the state just after typing, with
  // the overflow still in the upper cell.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Units(), typed);
  EXPECT_EQ(composer->GetLine(2)->StartPosition(), static_cast<std::int32_t>(typed.find(u'か')));
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(Units(), composed);
  EXPECT_EQ(composer->GetLine(2)->StartPosition(), static_cast<std::int32_t>(composed.find(u'か')));
}

TEST_F(RuledCellsTest, ACellMovedByTheTableCodeRelinksTheRowLinesBelowIt) {
  const std::uint16_t two = TwoCharacterColumns();
  const auto four = static_cast<std::uint16_t>(2 * two);
  const auto six = static_cast<std::uint16_t>(3 * two);
  AppendRow({{0, two, 255, u"あ"}, {two, four, 255, u"い"}});
  AppendRow({{0, two, 255, u""}, {two, six, 255, u""}});
  AppendRow({{0, two, 255, u""}, {two, six, 255, u""}});
  Insert(u"か", mainText()->Count() - 1);
  Compose(kWidth);
  // The starting point: the second cell of each line overlaps the one above, so the chain leads
  // back to row 0.
  ASSERT_EQ((Ref{KCell(2, 1).rowId, KCell(2, 1).cellNumber}), (Ref{0, 1}));
  ASSERT_TRUE(composer->SetCaretCell(2, KCell(2, 1).textStart));
  // The table code moves the second cell of the middle line off the cell
  // above it, marks it as changed and lays that line out again.
  CKeisenTags tags(mainText());
  // The tag stands directly before the cell's text, so its position is the text start less the
  // header length.
  const std::int32_t header = KCell(1, 1).textStart - KCell(1, 1).headerLength;
  // With two at 4, the cell changes from 4..12 to 8..12. The cell above covers 4..8, and sharing
  // the boundary 8 is not an overlap, so the link upward breaks. The line below still has 4..12,
  // which overlaps 8..12 and therefore follows the moved cell.
  ASSERT_TRUE(tags.SetValue1(header, four));
  ASSERT_TRUE(tags.SetFlags(header, 0x4));
  composer->GetLine(1)->state = CLayoutLine::kToCompose;
  std::int32_t next = 0;
  ASSERT_EQ(composer->FormatLines(1, 1, next), 1);
  EXPECT_EQ((Ref{KCell(1, 1).rowId, KCell(1, 1).cellNumber}), (Ref{1, 1})) << "a cell of its own";
  EXPECT_EQ((Ref{KCell(2, 0).rowId, KCell(2, 0).cellNumber}), (Ref{0, 0}));
  EXPECT_EQ((Ref{KCell(2, 1).rowId, KCell(2, 1).cellNumber}), (Ref{1, 1})) << "the line below follows it";
  EXPECT_TRUE(KCell(2, 1).flags & LineKeisenCell::kContinued);
  EXPECT_EQ(composer->CountCellLines({1, 1}, 1, false), 2);
  EXPECT_EQ(composer->CountCellLines({0, 1}, 0, false), 1);
  std::int32_t line = -1, position = -1;
  bool after = false;
  ASSERT_TRUE(composer->GetCaretCellPosition(line, position, after)) << "the caret's cell follows";
  EXPECT_EQ(line, 2);
  EXPECT_EQ(position, KCell(2, 1).textStart);
}

TEST_F(RuledCellsTest, OtherOverflowOfAOneLineCellMarksItAsGrowingTheRow) {
  const std::uint16_t two = TwoCharacterColumns();
  // Three characters in a cell for two, and the excess is a letter rather than spaces, so it may
  // not be deleted. No row template is set here, and the expectation is only that the cell is
  // marked and the text left as it was.
  AppendRow({{0, two, 255, u"あいう"}, {two, static_cast<std::uint16_t>(2 * two), 255, u"え"}});
  const std::int32_t count = mainText()->Count();
  Compose(kWidth);
  EXPECT_EQ(KCell(0, 0).usedLength, 2);
  EXPECT_TRUE(KCell(0, 0).flags & LineKeisenCell::kGrew);
  EXPECT_FALSE(KCell(0, 1).flags & LineKeisenCell::kGrew);
  EXPECT_EQ(mainText()->Count(), count) << "no text is lost";
}

TEST_F(RuledCellsTest, TypingIntoAFullOneLineCellAddsARowLineThroughTheLog) {
  const std::uint16_t two = TwoCharacterColumns();
  const auto four = static_cast<std::uint16_t>(2 * two);
  SetTemplate(four);
  AppendRow({{0, two, 255, u"あい"}, {two, four, 1, u"う"}});
  Insert(u"え", mainText()->Count() - 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ComposeManaged(kWidth);
  ASSERT_EQ(composer->GetLineCount(), 3) << "one row line, the plain line and the end record";
  // Puts the new text right after the two characters that already fill the cell, so the first cell
  // briefly holds four characters on one line.
  TypeAt(KCell(0, 0).textStart + 2, u"かき");
  const std::u16string typed = Units();
  Recompose();
  const std::u16string composed = Units();
  ASSERT_EQ(composer->GetLineCount(), 4);
  ASSERT_EQ(composer->GetLine(1)->keisenCells.size(), 2u) << "every cell of the row gets a piece";
  EXPECT_EQ(CellText(0, 0), u"あい");
  EXPECT_EQ(CellText(1, 0), u"かき") << "the overflow went down into the new piece";
  EXPECT_EQ(CellText(1, 1), u"");
  EXPECT_EQ(KCell(1, 0).usedLength, 2);
  EXPECT_EQ((Ref{KCell(1, 0).rowId, KCell(1, 0).cellNumber}), (Ref{0, 0}));
  EXPECT_EQ((Ref{KCell(1, 1).rowId, KCell(1, 1).cellNumber}), (Ref{0, 1}));
  EXPECT_EQ(KCell(1, 1).firstColumn, two);
  EXPECT_EQ(KCell(1, 1).lastColumn, four);
  // The second cell above was built with alignment 1, so 255 shows that the new piece does not
  // copy it.
  EXPECT_EQ(KCell(1, 1).alignment, 255) << "new cells take the paragraph's alignment";
  EXPECT_EQ(composed[static_cast<std::size_t>(KCell(1, 1).textEnd)], u'\x0E') << "unit 14 ends the new row line";
  EXPECT_TRUE(KCell(0, 0).flags & LineKeisenCell::kGrew);
  EXPECT_EQ(composer->GetLine(2)->StartPosition(), KCell(1, 1).textEnd + 1);
  EXPECT_TRUE(composer->GetLine(2)->keisenCells.empty());
  EXPECT_EQ(LineOf(u'え'), 2) << "the line after the row is kept";
  EXPECT_EQ(composed.substr(composed.size() - 2), u"え" + std::u16string(1, composed.back()));

  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Units(), typed);
  // The plain line is counted back from the end record, so this check does not depend on how many
  // row records stand above it.
  EXPECT_EQ(composer->GetLine(composer->GetLastLineIndex() - 1)->StartPosition(),
            static_cast<std::int32_t>(typed.find(u'え')))
      << "the shifts went back with the text";
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(Units(), composed);
  // The records a row line took are the driver's to make again.
  std::int32_t next = 0;
  ASSERT_EQ(composer->FormatLines(0, -1, next), 1);
  EXPECT_EQ(Units(), composed) << "the row fits its text: nothing moves";
  ASSERT_EQ(composer->GetLineCount(), 4);
  EXPECT_EQ(CellText(1, 0), u"かき");
  EXPECT_EQ(composer->GetLine(2)->StartPosition(), static_cast<std::int32_t>(composed.find(u'え')));
}

TEST_F(RuledCellsTest, DeletingInTheFirstPieceOfATwoLineCellPullsTheSecondPieceUp) {
  // A failed ASSERT inside a helper only returns from that helper; this wrapper stops the test as
  // well when the starting layout is not as expected.
  ASSERT_NO_FATAL_FAILURE(TwoLineCell());
  // Removes the second character of the upper piece. That frees room for one character, so the
  // first of the two below comes up and the other stays.
  DeleteAt(KCell(0, 0).textStart + 1, 1);
  const std::u16string deleted = Units();
  Recompose();
  const std::u16string composed = Units();
  EXPECT_EQ(CellText(0, 0), u"あえ") << "the text below came up as far as it fits";
  EXPECT_EQ(CellText(1, 0), u"お");
  EXPECT_EQ(CellText(0, 1), u"う") << "the other cell keeps its text";
  EXPECT_EQ(composer->GetLine(1)->state, CLayoutLine::kValid) << "the second line was composed again";
  EXPECT_EQ(KCell(1, 0).usedLength, 1);
  EXPECT_EQ(LineOf(u'か'), 2);
  EXPECT_EQ(composer->GetLine(2)->StartPosition(), KCell(1, 1).textEnd + 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Units(), deleted);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(Units(), composed);
  EXPECT_EQ(composer->GetLine(2)->StartPosition(), static_cast<std::int32_t>(composed.find(u'か')));
}

// A free line from え (the second piece of a two-line cell) to か: when え
// comes up into the piece above, the line's start goes with it; the undo of
// the composer's edits puts it back.
TEST_F(RuledCellsTest, AFreeLineStartingOnTextThatComesUpIntoThePieceAboveFollowsIt) {
  owner.followText = true;
  // Registered before the rows are built, so that replay is in place for the steps logged from
  // then on. The callback fetches the model when it is called.
  RegisterKeisenReplay(owner.log, [this] { return &model(); });
  ASSERT_NO_FATAL_FAILURE(TwoLineCell());
  KeisenStore* pieces = model().GetKeisenStore();
  ASSERT_NE(pieces, nullptr);
  KeisenPieceValues line;
  // The free line is anchored to text positions at both ends: the first character of the lower
  // piece and the plain character after the rows. Only the first of these changes cells during the
  // composition.
  line.startPosition = static_cast<std::int32_t>(Units().find(u'え'));
  line.endPosition = static_cast<std::int32_t>(Units().find(u'か'));
  line.endX = 4;
  ASSERT_TRUE(pieces->AddLoadedPiece(0, line));
  static_cast<void>(owner.log.EndStep());  // the piece is there before the edit
  DeleteAt(KCell(0, 0).textStart + 1, 1);
  const std::u16string deleted = Units();
  Recompose();
  ASSERT_EQ(CellText(0, 0), u"あえ");
  std::vector<KeisenPieceValues> list;
  ASSERT_TRUE(pieces->GetStorePieces(0, list));
  ASSERT_EQ(list.size(), 1u);
  // The anchor has to jump back over the tag and text of the cell in between, not merely shift by
  // the number of units moved.
  EXPECT_EQ(list[0].startPosition, static_cast<std::int32_t>(Units().find(u'え'))) << "it went where え went";
  EXPECT_EQ(list[0].endPosition, static_cast<std::int32_t>(Units().find(u'か')));
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(Units(), deleted);
  ASSERT_TRUE(pieces->GetStorePieces(0, list));
  ASSERT_EQ(list.size(), 1u);
  // Compared with the snapshot taken after the deletion, because this Undo reverses the composer's
  // move and not the deletion before it.
  EXPECT_EQ(list[0].startPosition, static_cast<std::int32_t>(deleted.find(u'え')));
}

TEST_F(RuledCellsTest, ABulkEditLeavesTheTextOfThePiecesWhereTheTableCodePutIt) {
  ASSERT_NO_FATAL_FAILURE(TwoLineCell());
  // Puts the flow into the bulk state before the edit. The same deletion that pulls text up in the
  // tests above must now leave both pieces alone.
  composer->GetFlow()->SetComposeFlag(1);
  DeleteAt(KCell(0, 0).textStart + 1, 1);
  std::int32_t next = 0;
  // FormatLines is called directly because Recompose would insist on a logged change, and here the
  // composer should make none.
  ASSERT_EQ(composer->FormatLines(0, 0, next), 1);
  EXPECT_EQ(CellText(0, 0), u"あ");
  EXPECT_EQ(CellText(1, 0), u"えお") << "nothing came up";
  EXPECT_FALSE(KCell(1, 0).flags & LineKeisenCell::kContinued) << "the piece's text is its own";
  EXPECT_EQ((Ref{KCell(1, 0).rowId, KCell(1, 0).cellNumber}), (Ref{0, 0})) << "still the same cell";
  // Leaving the bulk state is enough to make the next composition join the pieces again; the text
  // is not edited in between.
  composer->GetFlow()->ResetComposeMark();
  ASSERT_EQ(composer->FormatLines(0, -1, next), 1);
  EXPECT_EQ(CellText(0, 0), u"あえ") << "the bulk edit over, the text comes up";
  EXPECT_EQ(CellText(1, 0), u"お");
}

TEST_F(RuledCellsTest, AnEndMarkWithNothingBelowItGoes) {
  const std::uint16_t two = TwoCharacterColumns();
  // The first cell is given an end mark by hand although no row line follows. The composer removes
  // it, and because the removal is logged, one Undo restores the text exactly.
  AppendRow({{0, two, 255, u"あ\n"}, {two, static_cast<std::uint16_t>(2 * two), 255, u"う"}});
  Insert(u"え", mainText()->Count() - 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::u16string before = Units();
  ComposeManaged(kWidth);
  EXPECT_EQ(CellText(0, 0), u"あ");
  EXPECT_FALSE(KCell(0, 0).flags & LineKeisenCell::kEndsWithEndMark);
  EXPECT_EQ(composer->GetLine(1)->StartPosition(), static_cast<std::int32_t>(Units().find(u'え')));
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Units(), before);
}

// Where the caret stands in its cell after the composer moved the cell's
// text: a line, a position and whether it lies after the piece's used text.
struct CaretPlace {
  // The fields start at -1 so that a place that was never filled in cannot equal a real one. The
  // defaulted comparison lets one EXPECT_EQ cover the three fields together.
  std::int32_t line = -1;
  std::int32_t position = -1;
  bool after = false;
  friend bool operator==(const CaretPlace&, const CaretPlace&) = default;
};
// The caret at offset in a piece before the composition, and where it
// stands after: the line and its offset in that line's piece.
struct CaretCase {
  // The base of offset differs between the tests: one counts from the first piece's text start,
  // the other from the piece below. pieceOffset counts from the text start of the first cell on
  // the resulting line.
  const char* name;
  std::int32_t offset;
  std::int32_t line;
  std::int32_t pieceOffset;
};

class RuledCaretTest : public RuledCellsTest {
 protected:
  // Each case builds its rows anew over this template.
  void StartAgain(std::uint16_t halves) {
    // Deletes up to, but not including, the last unit, which AppendRow needs as the place to
    // insert in front of.
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));  // set-up; the rows follow
    SetTemplate(halves);
  }
  // Looks at the first cell of the expected line and requires that the caret is not reported as
  // lying after the piece's used text.
  void ExpectCaretCell(const CaretCase& c) {
    CaretPlace place;
    ASSERT_TRUE(composer->GetCaretCellPosition(place.line, place.position, place.after));
    EXPECT_EQ(place, (CaretPlace{c.line, KCell(c.line, 0).textStart + c.pieceOffset, false}));
  }
};

TEST_F(RuledCaretTest, TheCaretFollowsItsCellsTextDownIntoANewRowLine) {
  const std::uint16_t two = TwoCharacterColumns();
  const auto four = static_cast<std::uint16_t>(2 * two);
  // Offsets from the first cell's text start, before the row grows.
  const CaretCase cases[] = {
      {"after the typed text", 4, 1, 2},
      {"between the typed characters", 3, 1, 1},
      {"where the cell was full", 2, 0, 2},
      {"before the cell's text", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain(four);
    AppendRow({{0, two, 255, u"あい"}, {two, four, 1, u"う"}});
    Insert(u"え", mainText()->Count() - 1);
    Compose(kWidth);
    const std::int32_t start = KCell(0, 0).textStart;
    TypeAt(start + 2, u"かき");
    ASSERT_TRUE(composer->SetCaretCell(0, start + c.offset));
    Recompose();
    ASSERT_EQ(CellText(1, 0), u"かき");
    ExpectCaretCell(c);
  }
  EXPECT_FALSE(composer->SetCaretCell(2, composer->GetLine(2)->StartPosition())) << "no cell after the row";
  std::int32_t line = -1, position = -1;
  bool after = false;
  // The refused call also leaves no caret cell behind: the one kept from the last case is gone.
  EXPECT_FALSE(composer->GetCaretCellPosition(line, position, after));
}

TEST_F(RuledCaretTest, TheCaretComesUpWithTheTextOfThePieceBelow) {
  const std::uint16_t two = TwoCharacterColumns();
  const auto four = static_cast<std::uint16_t>(2 * two);
  // Offsets in the piece below.
  const CaretCase cases[] = {
      {"before the text below", 0, 0, 1},
      {"between the characters below", 1, 0, 2},
      {"after the text below", 2, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain(four);
    AppendRow({{0, two, 255, u"あい"}, {two, four, 255, u"う"}});
    AppendRow({{0, two, 255, u"えお"}, {two, four, 255, u""}});
    Insert(u"か", mainText()->Count() - 1);
    Compose(kWidth);
    ASSERT_EQ(CellText(1, 0), u"えお");
    const std::int32_t below = KCell(1, 0).textStart;
    DeleteAt(KCell(0, 0).textStart + 1, 1);
    // The start of the lower piece was read before the deletion, which took one unit from the text
    // in front of it, hence the 1 subtracted.
    ASSERT_TRUE(composer->SetCaretCell(1, below - 1 + c.offset));
    Recompose();
    ASSERT_EQ(CellText(0, 0), u"あえ");
    ExpectCaretCell(c);
  }
}

// The batch mode is the whole process's: each case puts it back.
class BatchMode {
 public:
  // Switches the mode on for the life of the object. The destructor runs even when a failed ASSERT
  // leaves the test early, so the mode does not carry over into other tests.
  BatchMode() { CKeisenTags::SetBatchMode(1, -1); }
  ~BatchMode() { CKeisenTags::SetBatchMode(0, -1); }
};

TEST_F(RuledCellsTest, InBatchModeAnOverflowingCellIsLeftForTheTableCode) {
  const std::uint16_t two = TwoCharacterColumns();
  const auto four = static_cast<std::uint16_t>(2 * two);
  const struct {
    const char* name;
    std::u16string text;
  } cases[] = {{"spaces past a full cell", u"あい  "}, {"text past a one-line cell", u"あいう"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));  // a new row each time
    SetTemplate(four);
    AppendRow({{0, two, 255, c.text}, {two, four, 255, u"え"}});
    const std::u16string before = Units();
    // Declared after the rows are built, so only the composition runs in batch mode, and released
    // at the end of each pass of the loop.
    BatchMode batch;
    Compose(kWidth);
    EXPECT_EQ(Units(), before) << "nothing deleted, moved or added";
    EXPECT_EQ(CellText(0, 0), c.text);
    EXPECT_EQ(KCell(0, 0).usedLength, 2);
    EXPECT_FALSE(KCell(0, 0).flags & LineKeisenCell::kGrew);
    EXPECT_TRUE(composer->GetLine(1)->keisenCells.empty()) << "no row line was added";
    // The composer reports the tag of the cell that overflowed, not its text. The mode was started
    // with -1 as the position, so a match shows that the value was set during composition.
    EXPECT_EQ(CKeisenTags::GetBatchPosition(), KCell(0, 0).textStart - KCell(0, 0).headerLength);
  }
  EXPECT_EQ(CKeisenTags::GetBatchState(), 0);
}

TEST_F(RuledCellsTest, Queries) {
  AppendRow({{0, 12, 255, u"あい"}, {12, 24, 255, u"う"}});
  AppendRow({{0, 12, 255, u""}, {12, 24, 255, u"えお", 0x4}});
  Compose(kWidth);
  // Read after composing, since the composer may add units, such as an end mark above a continued
  // piece that has text, and these move the second row.
  const std::int32_t c0 = KCell(0, 0).textStart;
  const std::int32_t c1 = KCell(1, 1).textStart;
  std::int32_t first = -1, last = -1;
  EXPECT_EQ(composer->GetCellColumns(0, 1, first, last), 1);
  EXPECT_EQ(std::vector<std::int32_t>({first, last}), (std::vector<std::int32_t>{12, 24}));
  EXPECT_EQ(composer->GetCellColumns(0, 2, first, last), 0) << "out of range";
  EXPECT_EQ(composer->GetCellColumns(0, -1, first, last), 0);
  // The calls run while the array is being filled, so the loop afterwards only compares.
  // References here use row 0 for both lines because the second row continues the first; {1, 0}
  // therefore names no cell.
  const struct {
    const char* name;
    std::int32_t answer;
    std::int32_t expected;
  } cases[] = {
      {"text length", composer->GetCellTextLength({0, 1}, 1), 2},
      {"text length absent", composer->GetCellTextLength({0, 2}, 1), -1},
      {"text length of another row", composer->GetCellTextLength({1, 0}, 0), -1},
      {"text end", composer->GetCellTextEnd({0, 0}, 0), c0 + 2},
      {"text end absent", composer->GetCellTextEnd({0, 5}, 0), -1},
      {"used end", composer->GetCellUsedEnd(0, 0), 2},
      {"find cell", composer->FindCellInLine({0, 1}, 1), 1},
      {"find cell absent", composer->FindCellInLine({0, 1}, 2), -1},
      {"last piece", composer->IsLastPieceOfCell(0, 1), 0},
      {"last piece below", composer->IsLastPieceOfCell(1, 1), 1},
      {"lines of the cell", composer->CountCellLines({0, 1}, 0, false), 2},
      {"last line of the cell", composer->FindLastCellLine({0, 1}, 0, 1), 1},
      {"line above with text", composer->FindCellLineWithText({0, 0}, 1), 0},
      {"header at", composer->GetCellHeaderAt(1, c1 + 1), c1 - KCell(1, 1).headerLength},
      {"header at none", composer->GetCellHeaderAt(2, c1), -1},
      {"after the used text", composer->IsAfterCellText(0, c0 + 1), 0},
      {"ruled row after", composer->FindNextRuledRow(c0), 1},
      {"no ruled row after", composer->FindNextRuledRow(c1 + 2), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.name;
  std::int32_t start = -1;
  EXPECT_EQ(composer->FindNextCellPiece(0, {0, 1}, start), 1);
  EXPECT_EQ(start, c1);
  EXPECT_EQ(composer->FindNextCellPiece(1, {0, 1}, start), -1) << "past the row";
  EXPECT_EQ(composer->GetCellRefAt(1, c1), (Ref{0, 1}));
  EXPECT_EQ(composer->GetCellRefAt(2, c1), (Ref{}));
  EXPECT_EQ(composer->GetNextCellInLine({0, 0}, 0), (Ref{0, 1}));
  EXPECT_EQ(composer->GetNextCellInLine({0, 1}, 0), (Ref{}));
  EXPECT_EQ(composer->GetSegmentKeisenCell(1, 1), (Ref{0, 1}));
}

}  // namespace
}  // namespace mavo::ovmavo
