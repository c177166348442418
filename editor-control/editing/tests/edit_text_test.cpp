/*
 * Checks how CEditText changes a stored text and answers questions about its laid-out lines,
 * columns, pages and elements. A test builds a text through the fixture, edits or queries it, and
 * compares stored units, line starts, returned counts and error codes, in places also the undo
 * stream. The text store, the flow's line table, the undo log and the engine's position are shared
 * by the fixture, CEditText and CElementEditor, so a change through one shows in the others. The
 * text has to be laid out before it is queried, and a line made current before its columns are
 * asked for. A line here holds ten full-width characters, and the expected line starts rest on
 * that width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/undo_stream.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/frames/tests/layout_box_values.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<std::size_t>(n), c); }

// Leaves Build to the tests, since some must set the page size or put elements into the store
// before the layout runs.
class EditTextTest : public EditEngineFixture {};

TEST_F(EditTextTest, LinesOfTheMainTextWithTheirStartsAndLengths) {
  Build(Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 3));
  ASSERT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 14}));
  CEditText text(engine);
  ASSERT_EQ(text.GetPartNumber(), 0);
  const struct {
    std::int32_t line, start, length, beyond, isLast;
  } lines[] = {{0, 0, 10, 0, 0}, {1, 10, 4, 0, 0}, {2, 14, 3, 0, 1}, {3, -1, 0, 1, 0}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.line);
    text.Lines().SetCurrent(text.GetFlow(), text.GetAccess());
    EXPECT_EQ(text.Lines().LineStart(l.line), l.start);
    EXPECT_EQ(text.Lines().LineLength(l.line), l.length) << "the last line leaves out the end mark";
    // -1 is neither of the two expected answers, so a call that leaves the output unwritten fails
    // the comparison below.
    int isLast = -1;
    EXPECT_EQ(text.Lines().IsBeyondLastLine(l.line, isLast), l.beyond);
    EXPECT_EQ(isLast, l.isLast);
  }
  EXPECT_EQ(text.GetTextLength(), 17);
  // Units put into the second line move the lines after it before any relayout.
  ASSERT_EQ(text.InsertUnitsWithAttr(11, 2, u"うう", CharAttr{}, false), 2);
  const struct {
    std::int32_t line, start, length, beyond, isLast;
  } shifted[] = {{0, 0, 10, 0, 0}, {1, 10, 6, 0, 0}, {2, 16, 3, 0, 1}, {3, -1, 0, 1, 0}};
  for (const auto& l : shifted) {
    SCOPED_TRACE(l.line);
    EXPECT_EQ(text.Lines().LineStart(l.line), l.start);
    EXPECT_EQ(text.Lines().LineLength(l.line), l.length);
    int isLast = -1;
    EXPECT_EQ(text.Lines().IsBeyondLastLine(l.line, isLast), l.beyond);
    EXPECT_EQ(isLast, l.isLast);
    EXPECT_EQ(text.Lines().IsLineOutOfText(l.line, nullptr), l.beyond == 1);
  }
}

TEST_F(EditTextTest, SetLineStepsBackOverMissingLinesOfOtherPartsAndMainLinesPastTheEndExistOnPages) {
  Build(Repeat(u'あ', 25));
  CEditText text(engine);
  EXPECT_EQ(text.SetLine(-1), -1);
  EXPECT_EQ(text.GetError(), 0) << "below 0 is no error";
  EXPECT_EQ(text.SetLine(2), 2);
  // On the page screens the caret may stand below the text of the main part.
  EXPECT_EQ(text.SetLine(7), 7);
}

TEST_F(EditTextTest, PartsAreasAndPagesOfTheLayout) {
  host.linesPerPage = 2;
  Build(Repeat(u'あ', 45));
  CEditText text(engine);
  EXPECT_EQ(text.SelectPart(0x1234), 0) << "no such store";
  EXPECT_EQ(text.SelectPart(1), 0) << "the footnote text has no flow";
  EXPECT_EQ(text.GetPartNumber(), 0) << "a failed selection changes nothing";
  // The last page is short, so its first and last line are the same. Page numbers off either end
  // give -1 for both.
  const struct {
    std::int32_t page, first, last;
  } pages[] = {{0, 0, 1}, {1, 2, 3}, {2, 4, 4}, {3, -1, -1}, {-1, -1, -1}};
  for (const auto& p : pages) {
    EXPECT_EQ(text.GetPageFirstLine(p.page), p.first) << p.page;
    EXPECT_EQ(text.GetPageLastLine(p.page), p.last) << p.page;
  }
  EXPECT_EQ(text.ClampLineOnPage(1, 1), 3);
  EXPECT_EQ(text.ClampLineOnPage(100, 1), 3) << "not beyond the page's last line";
  AreaRef area;
  ASSERT_EQ(text.GetLineAreaCopy(area, 3), 1);
  EXPECT_EQ(area.id1, 1);
  // Attaching to an area makes its first line current and moves the engine's page position.
  ASSERT_EQ(text.AttachToArea(area, 1), 1);
  EXPECT_EQ(text.GetCurrentLine(), 2);
  EXPECT_EQ(text.GetLineStart(), 20);
  EXPECT_EQ(engine->GetPagePosition()->GetPage(), 1);
  EXPECT_EQ(text.AttachToArea(AreaRef{}, 0), 0);
  EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart);
  EXPECT_EQ(text.GetCurrentLine(), 2) << "the old part and line stay";
  EXPECT_EQ(text.AttachToArea(area, 2), 0) << "that area is not on page 2";
  // Both refused calls left the position on page 1, whose last line is 3.
  EXPECT_EQ(text.GetCurrentPageLastLine(), 3);
}

TEST_F(EditTextTest, FindLineOfPositionReturnsTheFirstOfLinesSharingAStart) {
  Build(Repeat(u'あ', 25));
  // An empty line at 10, before the line that starts there too.
  ASSERT_TRUE(flow->GetComposer()->InsertLineAt(1));
  // No layout runs after InsertLineAt, so the new line is filled in by hand. An end equal to its
  // start makes it hold no units, while the line after it still covers 10 to 19.
  flow->GetLine(1)->SetStartPosition(10);
  flow->GetLine(1)->endPosition = 10;
  flow->GetLine(1)->state = CLayoutLine::kPlaced;
  ASSERT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 10, 20}));
  CEditText text(engine);
  const struct {
    std::int32_t position, hint, line;
  } cases[] = {{0, -1, 0},  {9, 3, 0},   {10, -1, 1}, {12, 2, 1}, {15, 0, 1}, {19, 3, 1},
               {20, 0, 3},  {24, -1, 3}, {25, 1, 3},  {-1, 0, -1}};
  for (const auto& c : cases) {
    // Packs both inputs into one number for the failure message: position 9 with hint 3 shows as
    // 903.
    SCOPED_TRACE(c.position * 100 + c.hint);
    EXPECT_EQ(text.Lines().FindLineOfPosition(c.position, c.hint), c.line);
  }
}

TEST_F(EditTextTest, ColumnsAndPositionsMapBothWays) {
  Build(u"あいうえお\nかき");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  EXPECT_EQ(text.GetLastCell(), 5) << "five characters and the line end";
  EXPECT_EQ(text.GetLastColumn(true), 6) << "the end cell counts with count end";
  for (std::int32_t column = 0; column <= 5; ++column) {
    EXPECT_EQ(text.GetColumnPosition(column, -1, false), column);
    EXPECT_EQ(text.FindColumnOfPosition(column, false, false), column);
  }
  EXPECT_EQ(text.GetColumnPosition(6, -1, true), 6) << "the end column is the next line's start";
  EXPECT_EQ(text.GetColumnPosition(6, -1, false), -1);
  EXPECT_EQ(text.FindColumnOfPosition(6, false, false), 6);
  EXPECT_EQ(text.FindColumnOfPosition(7, false, false), -1) << "outside the line";
  // Half-cell counting is set aside for the search and restored.
  engine->SetColumnMode(CEditPublic::kHalfCells);
  // Counted in half cells, three full-width characters would put position 3 at column 6; the
  // answer 3 shows that whole cells were counted.
  EXPECT_EQ(text.FindColumnOfPosition(3, false, false), 3);
  EXPECT_EQ(text.GetColumnPosition(2, -1, false), 2);
  EXPECT_EQ(engine->ColumnMode(), CEditPublic::kHalfCells);
  int atEnd = 0;
  // A plain character has no element around it, so the caret's index is 0 and already the last
  // one. The nested elements in the next test give index 2 for a column that lies two elements
  // deep.
  EXPECT_EQ(text.GetCaretUnitIndex(2, atEnd), 0);
  EXPECT_EQ(atEnd, 1) << "a column without units";
  EXPECT_TRUE(text.IsUnitStop(2, 5));
  ASSERT_EQ(text.SetLine(1), 1);
  EXPECT_EQ(text.FindColumnOfPosition(7, false, false), 1);
  EXPECT_GT(host.locks + 1, 0);
  EXPECT_EQ(host.locks, 0) << "every cell lookup gives the lock back";
  EXPECT_EQ(host.lockFlags, 1);
}

// Off until the composer and the edit text agree: the composer now gives the
// first unit of an element the cell that opens the element (position of the
// element), while the unit walk expects a cell at the unit's own position.
TEST_F(EditTextTest, UnitIndexesStepOutOfNestedElements) {
  // Text and elements go straight into the store first; the layout comes later and sees the
  // finished nesting.
  Insert(u"ab");
  CElementEditor editor(mainText(), &model());
  const std::int32_t outer = 1;
  ASSERT_GT(editor.InsertElement(outer, 3, 5, 0, nullptr, 0, 0, 1, 2, u"xy", nullptr, nullptr), 0);
  // One unit into the outer part's content, so the inner element stands between x and y, and the
  // shown order becomes x, p, q, y.
  const std::int32_t inner = editor.GetPartContentStart(editor.GetFirstPartPos(outer)) + 1;
  ASSERT_GT(editor.InsertElement(inner, 3, 5, 0, nullptr, 0, 0, 1, 2, u"pq", nullptr, nullptr), 0);
  const std::int32_t p = editor.GetPartContentStart(editor.GetFirstPartPos(inner));
  // Adds no text; it is called to lay out what the store already holds.
  Build(u"");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  ASSERT_GE(text.GetLastCell(), 0);
  // The layout marks the cells inside elements with their depth; the first
  // cell of an element keeps its own unit's position.
  CLineBox* box = flow->GetLineBox();
  std::int32_t column = -1;
  for (std::int32_t i = 0; i <= text.GetLastCell(); ++i) {
    if (box->GetCell(i)->position == p) column = i;
  }
  ASSERT_GE(column, 0) << "a cell shows the inner element's text";
  // The cell of p lies inside the inner element, which itself lies inside the outer one, hence
  // depth 2.
  EXPECT_EQ(box->GetCell(column)->depth, 2);
  EXPECT_TRUE(box->GetCell(column)->flags & LayoutCell::kElementStart);
  EXPECT_EQ(box->GetCell(column + 1)->depth, 2);
  EXPECT_FALSE(box->GetCell(column + 1)->flags & LayoutCell::kElementStart);
  // From here on the column stands for one inside the elements, past their first cells.
  box->GetCell(column)->flags &= ~LayoutCell::kElementStart;
  EXPECT_EQ(text.GetColumnUnitCount(column), 2);
  // The second argument picks the level: 0 is the outer element's start, 1 the inner element's
  // start, 2 the character itself. -1 takes the innermost level, the same as 2 here.
  EXPECT_EQ(text.GetColumnPosition(column, 2, false), p);
  EXPECT_EQ(text.GetColumnPosition(column, 1, false), inner);
  EXPECT_EQ(text.GetColumnPosition(column, 0, false), outer);
  EXPECT_EQ(text.GetColumnPosition(column, -1, false), p);
  int atEnd = 0;
  EXPECT_EQ(text.GetCaretUnitIndex(column, atEnd), 2);
  EXPECT_EQ(atEnd, 1) << "neither element is shown through its first part";
  // Inside a column that shows no element the caret stops only at the cell's own place.
  EXPECT_FALSE(text.IsUnitStop(column, 1));
  EXPECT_TRUE(text.IsUnitStop(column, 2));
  // The inner element's second cell is no stop at the outer level; the
  // outer element's own cells after and before it are.
  EXPECT_EQ(text.FindStopColumn(column, 1), column + 2);
  EXPECT_EQ(text.FindStopColumnBackward(column, 1), column - 1);
  EXPECT_EQ(text.FindStopColumn(column, 2), column);
  box->GetCell(column)->flags |= LayoutCell::kElementStart;
  EXPECT_TRUE(text.IsUnitStop(column, 1)) << "an element cell stops at every level";
}

class EditTextChangeTest : public EditEngineFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    // The 27 units are thirteen あ at 0 to 12, the feed at 13 and thirteen い at 14 to 26, so both
    // paragraphs wrap once. The tests derive their expected starts from 0, 10, 14 and 24.
    Build(Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 13));
    ASSERT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 14, 24}));
    // Closes the step before the test's own edits, so that one Undo in a test leads back to the
    // text built here and not further.
    ASSERT_EQ(owner.log.EndStep(), 1);
  }
  // The newest record type the store wrote: the last word of the undo
  // stream, before the layout's shift of the lines that follows it.
  std::uint32_t NewestRecord() {
    const UndoStream& s = owner.log.UndoStreamData();
    auto end = static_cast<std::uint32_t>(s.Size());
    std::uint32_t type = 0, length = 0;
    // Words are four bytes long. A shorter stream has no record, and end - 4 would wrap around as
    // an unsigned value; 0 stands for no record.
    if (end < 4 || !s.ReadWord(end - 4, type)) return 0;
    if (type != undo::kFlowShift) return type;
    // The shift's data entry ends with its framed length.
    if (end < 12 || !s.ReadWord(end - 12, length) || length + 8 > end) return 0;
    end -= 4 + length;
    return s.ReadWord(end - 4, type) ? type : 0;
  }
};

TEST_F(EditTextChangeTest, InsertOverwriteAndAttributesGoThroughTheStoreWithTheirUndoRecords) {
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  const std::u16string two = u"かき";
  EXPECT_EQ(text.InsertPlainUnits(3, 2, two.data(), true), 2);
  EXPECT_EQ(NewestRecord(), undo::kTextInserted);
  EXPECT_EQ(Text().substr(3, 2), two);
  // The first paragraph now has 15 characters and its feed, units 0 to 15. The second therefore
  // starts at 16 and wraps ten characters later at 26.
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 16, 26}));
  EXPECT_EQ(text.Lines().FindLineOfPosition(16, 0), 2);

  EXPECT_EQ(text.OverwriteUnits(0, 2, u"ab", false), 2);
  EXPECT_EQ(NewestRecord(), undo::kUnitsOverwritten);
  EXPECT_EQ(Text().substr(0, 2), u"ab");

  // SetSpanAttributes takes one record for each unit of the span, so the array has to hold as many
  // records as the count says. Unit 1 is read back to show that the second record was used too.
  CharAttr records[2];
  records[0].charSize = 400;
  records[1].charSize = 400;
  EXPECT_EQ(text.SetSpanAttributes(0, 2, records, false), 2);
  EXPECT_EQ(NewestRecord(), undo::kCharAttrsOverwritten);
  CharAttr read;
  ASSERT_TRUE(mainText()->GetCharAttr(1, read));
  EXPECT_EQ(read.charSize, 400);

  CharAttr one;
  one.charSize = 300;
  EXPECT_EQ(text.InsertUnitsWithAttr(20, 1, u"x", one, false), 1);
  ASSERT_TRUE(mainText()->GetCharAttr(20, read));
  EXPECT_EQ(read.charSize, 300);
  EXPECT_EQ(text.GetHighestChangedLine(), 2);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 16, 27}));
}

TEST_F(EditTextChangeTest, BreakingAParagraphAtALineInsertsALineFeedBeforeIt) {
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(2), 2);
  EXPECT_EQ(text.BreakParagraphAtLine(true, 0), 1) << "already a paragraph's first line";
  EXPECT_EQ(Text().size(), 27u);
  ASSERT_EQ(text.SetLine(1), 1);
  EXPECT_EQ(text.BreakParagraphAtLine(true, 0), 1);
  EXPECT_EQ(Text(), Repeat(u'あ', 10) + u"\n" + Repeat(u'あ', 3) + u"\n" + Repeat(u'い', 13));
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 11, 15, 25}));
  EXPECT_EQ(text.GetParagraphFirstLine(1), 1);
  EXPECT_EQ(NewestRecord(), undo::kTextInserted);
}

TEST_F(EditTextChangeTest, CountsBelowOneAreRefusedWithError2) {
  CEditText text(engine);
  const std::u16string none;
  // The lambdas capture nothing, so they convert to plain function pointers and the calls fit in
  // one table. The last case has a valid count of 1 and is refused for its position alone.
  const struct {
    const char* name;
    std::int32_t (*run)(CEditText&);
  } cases[] = {
      {"insert", [](CEditText& t) { return t.InsertPlainUnits(0, 0, u"", false); }},
      {"units", [](CEditText& t) { return t.InsertUnits(0, 0, u"", nullptr, false); }},
      {"overwrite", [](CEditText& t) { return t.OverwriteUnits(0, 0, u"", false); }},
      {"attributes", [](CEditText& t) { return t.SetSpanAttributes(0, 0, nullptr, false); }},
      {"span", [](CEditText& t) { return t.DeleteSpan(0, 0, false); }},
      {"negative position", [](CEditText& t) { return t.InsertUnits(-1, 1, u"a", nullptr, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the error of the case before would still stand, and a call that set none would
    // pass unnoticed.
    text.ClearError();
    EXPECT_EQ(c.run(text), 0);
    EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart);
  }
  EXPECT_EQ(Text().size(), 27u);
}

TEST_F(EditTextChangeTest, DeletingKeepsTheLineTableAndNeverTakesTheEndMark) {
  CEditText text(engine);
  EXPECT_EQ(text.DeletePlainUnits(2, 3, true), 3);
  EXPECT_EQ(NewestRecord(), undo::kTextDeleted);
  // Ten characters and the feed are left of the first paragraph, so it fits one line of eleven
  // units and the table loses a line. The second paragraph follows at 11 and wraps at 21.
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 11, 21}));
  // After the first deletion 24 units remain, 0 to 23, so only 20 to 23 can go although 100 were
  // asked for. The result is the number of units taken, not the number requested.
  EXPECT_EQ(text.DeleteSpan(20, 100, false), 4) << "up to the end mark";
  // The store's Count includes the end mark, whereas GetTextLength leaves it out. The mark now
  // stands at 20, so the next DeleteSpan finds nothing it may take and reports an error.
  EXPECT_EQ(mainText()->GetUnit(mainText()->Count() - 1), 0xFFFF);
  EXPECT_EQ(text.DeleteSpan(20, 1, false), 0);
  EXPECT_EQ(text.GetError(), CEditText::kNoSuchPart);
  // No step was closed between the two deletions, so a single Undo brings both back.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 13));
}

TEST_F(EditTextChangeTest, ElementsGoWholeAndReadingClassifiesWhatStandsThere) {
  CElementEditor editor(mainText(), &model());
  const std::int32_t length = editor.InsertElement(2, 3, 5, 0, nullptr, 0, 0, 1, 2, u"xy", nullptr, nullptr);
  // Two units of text plus markup: 7 for the tag that opens the part, 5 for the tag that closes
  // it, and 12 for the element itself.
  ASSERT_EQ(length, 12 + 7 + 2 + 5);
  CEditText text(engine);
  std::int32_t itemLength = 0;
  int unitClass = -1;
  EXPECT_EQ(text.GetElementAt(2, itemLength, unitClass), 0);
  EXPECT_EQ(itemLength, length);
  EXPECT_EQ(text.GetElementAt(0, itemLength, unitClass), CEditText::kPlainItem);
  EXPECT_EQ(itemLength, 1);
  EXPECT_EQ(unitClass, CEditText::kCharacterUnit);
  // The feed stood at 13 before the element went in ahead of it, so it is now found at 13 +
  // length.
  EXPECT_EQ(text.GetElementAt(13 + length, itemLength, unitClass), CEditText::kPlainItem);
  EXPECT_EQ(unitClass, CEditText::kBreakUnit);
  EXPECT_EQ(text.GetElementAt(text.GetTextLength(), itemLength, unitClass), CEditText::kPlainItem);
  EXPECT_EQ(itemLength, 0);
  EXPECT_EQ(unitClass, CEditText::kEndOfText);
  std::u16string shown;
  // The capacity of 6 leaves room for five units: two あ, x, y and one more あ. The element's markup
  // takes no room. A capacity of 1 leaves room for none, which gives an empty string but still
  // counts as success.
  EXPECT_EQ(text.ReadShownText(0, 6, shown), 1);
  EXPECT_EQ(shown, u"ああxyあ") << "the shown part's text, at most capacity - 1 units";
  EXPECT_EQ(text.ReadShownText(0, 1, shown), 1);
  EXPECT_EQ(shown, u"");

  // One unit at the element's start takes the whole element.
  EXPECT_EQ(text.DeleteSpan(2, 1, false), length);
  EXPECT_EQ(Text(), Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 13));
}

// Wrapping, unwrapping and changing an element's parts and payload tell
// the line table: the lines after keep their starts on their own text.
TEST_F(EditTextChangeTest, ElementChangesMoveTheLinesAfterByWhatTheyAddOrTake) {
  CEditText text(engine);
  const std::u16string original = Text();
  // The markup of an element with one part, 24 units. The wrapped characters become the part's
  // text, so wrapping adds the markup and no text.
  const std::int32_t wrap = 12 + 7 + 5;
  ASSERT_EQ(text.WrapSpan(2, 3, 3, 5, 0, nullptr, 0, 0, 1, false), wrap);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + wrap, 14 + wrap, 24 + wrap}));
  CElementEditor editor(mainText(), &model());
  std::u16string part;
  ASSERT_GE(editor.GetPartText(2, 0, part), 0);
  EXPECT_EQ(part, Repeat(u'あ', 3));

  // ReplacePartText returns the change in length, so 0 can mean either a replacement of equal
  // length or a failure. The replaced field and the error code tell the two apart.
  CEditText::PartTextChange replaced;
  EXPECT_EQ(text.ReplacePartText(2, u"ab", replaced, 0, nullptr, false), -1);
  EXPECT_EQ(replaced.replaced, 1);
  EXPECT_EQ(replaced.change, -1);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 9 + wrap, 13 + wrap, 23 + wrap}));
  EXPECT_EQ(text.ReplacePartText(2, u"xy", replaced, 0, nullptr, false), 0) << "the same length changes nothing";
  EXPECT_EQ(replaced.replaced, 1);
  EXPECT_EQ(replaced.change, 0);
  ASSERT_GE(editor.GetPartText(2, 0, part), 0);
  EXPECT_EQ(part, u"xy");
  EXPECT_EQ(text.ReplacePartText(0, u"q", replaced, 0, nullptr, false), 0) << "no element there";
  EXPECT_EQ(replaced.replaced, 0);
  EXPECT_EQ(text.GetError(), CEditText::kChangeFailed);

  const char16_t payload[] = {7, 8};
  EXPECT_EQ(text.SetElementPayload(2, 2, payload, false), 2);
  EXPECT_EQ(editor.GetElementPayloadLength(2), 2);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 11 + wrap, 15 + wrap, 25 + wrap}));

  // Removes the 24 units of markup and the 2 of payload, while xy stays in the text. From 11, 15
  // and 25 plus wrap, the starts drop by wrap + 2 to 9, 13 and 23.
  EXPECT_EQ(text.UnwrapElement(2, false), wrap + 2);
  EXPECT_EQ(Text(), Repeat(u'あ', 2) + u"xy" + Repeat(u'あ', 8) + u"\n" + Repeat(u'い', 13));
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 9, 13, 23}));
  // The failed ReplacePartText above left the same error code, so it is cleared to make sure that
  // the check below sees the one from this call.
  text.ClearError();
  EXPECT_EQ(text.UnwrapElement(2, false), 0) << "plain text has no markup";
  EXPECT_EQ(text.GetError(), CEditText::kChangeFailed);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), original) << "every change was written for undo";
}

// Elements, parts, part tags and paragraph records put in through the edit
// text move the lines after them by the units they add, and undo takes
// every one of them back.
TEST_F(EditTextChangeTest, InsertedElementsPartsAndParagraphRecordsMoveTheLinesAfter) {
  CEditText text(engine);
  const std::u16string original = Text();
  CElementEditor editor(mainText(), &model());
  const CEditText::NewElement plain{.type = 3, .flags = 5, .text = u"x"};
  const std::int32_t element = text.InsertElement(2, plain, false);
  ASSERT_GT(element, 0);
  std::int32_t shift = element;
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + shift, 14 + shift, 24 + shift}));
  std::u16string part;
  ASSERT_GE(editor.GetPartText(2, 0, part), 0);
  EXPECT_EQ(part, u"x");
  const std::int32_t second = text.InsertPart(2, 1, 1, u"yz", false);
  // A part brings its own opening tag of 7 units and closing tag of 5 around the two characters,
  // so 14 units are added.
  EXPECT_EQ(second, 7 + 2 + 5);
  shift += second;
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + shift, 14 + shift, 24 + shift}));
  ASSERT_GE(editor.GetPartText(2, 1, part), 0);
  EXPECT_EQ(part, u"yz");

  // The element and the two characters around it become one new element.
  const CEditText::NewElement other{.type = 3, .flags = 5, .text = u"new"};
  // The old element has 12 + 7 + 1 + 5 = 25 units and the added part 14, which makes 39. With one
  // character on either side the span is 41 units long; the new element has 27, so the change is
  // 27 - 41 = -14.
  const std::int32_t whole = element + second;
  const std::int32_t replaced = text.ReplaceSpanByElement(1, whole + 2, other, false);
  EXPECT_EQ(replaced, element + 2 - whole - 2) << "one unit longer text, the old element gone";
  shift += replaced;
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + shift, 14 + shift, 24 + shift}));
  ASSERT_TRUE(editor.IsElementAt(1));
  ASSERT_GE(editor.GetPartText(1, 0, part), 0);
  EXPECT_EQ(part, u"new");
  EXPECT_FALSE(editor.IsElementAt(1 + whole + 2 - 2)) << "the old element went whole";

  const std::uint16_t values[4] = {1, 2, 3, 4};
  EXPECT_EQ(text.InsertPartOpenTag(0, 2, 1, nullptr, values, false), 7);
  // Goes in at 7, directly behind the opening tag of 7 units put in at 0. The pair adds 12 units
  // ahead of the lines that follow.
  EXPECT_EQ(text.InsertPartCloseTag(7, false), 5);
  shift += 12;
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + shift, 14 + shift, 24 + shift}));

  // A record in the first paragraph; the second paragraph (from line 2) gets a copy of its block.
  ASSERT_EQ(text.SetLine(0), 0);
  const char16_t tabs[2] = {0, 3};
  // The result is the number of units the paragraph's block added to the text, not the two words
  // passed in; the later starts move by that number.
  const std::int32_t block = text.SetParagraphRecord(36, 2, tabs);
  ASSERT_GT(block, 0);
  shift += block;
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + shift, 14 + shift, 24 + shift}));
  ASSERT_EQ(text.SetLine(2), 2);
  EXPECT_EQ(text.CopyParagraphBlock(0), block);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + shift, 14 + shift, 24 + shift + block}));
  char16_t words[4] = {};
  std::int32_t count = 0;
  ASSERT_TRUE(text.GetAccess()->ReadParagraphRecord(14 + shift, 36, words, 4, count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(words[1], 3);
  ASSERT_EQ(text.SetLine(0), 0);
  EXPECT_EQ(text.CopyParagraphBlock(2), 0) << "a later paragraph's block never goes back";

  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), original) << "every change was written for undo";
}

TEST_F(EditTextChangeTest, UnitsPushedOutOfAnElementTakeItAlongWhenItsKindMayBeEmptied) {
  CEditText text(engine);
  const std::int32_t wrap = 12 + 7 + 5;
  // Direction 1 moves the two units out behind the element, which stays at 2. Direction 0 moves
  // them out before it, so an element that stays is found at 4. Type 3 disappears with its 24
  // units of markup once empty, while types 7 and 50 stay as empty elements.
  const struct {
    std::uint16_t type;
    int direction;
    bool stays;
  } cases[] = {{3, 1, false}, {3, 0, false}, {7, 1, true}, {50, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.direction);
    ASSERT_EQ(text.WrapSpan(2, 2, c.type, 5, 0, nullptr, 0, 0, 1, false), wrap);
    EXPECT_EQ(text.PushUnitsOutOfElement(2, 2, c.direction, false), 1);
    CElementEditor editor(mainText(), &model());
    const std::int32_t element = c.direction == 0 ? 4 : 2;
    EXPECT_EQ(editor.IsElementAt(element), c.stays);
    const std::int32_t left = c.stays ? wrap : 0;
    EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + left, 14 + left, 24 + left}));
    if (c.stays) {
      // The next case wraps the same positions again, so an empty element left behind has to go
      // first. It holds no text, hence exactly wrap units.
      ASSERT_EQ(text.DeleteElement(element, false), wrap);
    }
    EXPECT_EQ(Text(), Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 13)) << "the units keep their order";
  }

  // Starts with one character inside. Pulling two in from behind and one from before makes four,
  // and the last pull moves the element's start from 2 to 1. The calls return 1 for success, not
  // the number of units moved.
  ASSERT_EQ(text.WrapSpan(2, 1, 3, 5, 0, nullptr, 0, 0, 1, false), wrap);
  EXPECT_EQ(text.PullUnitsIntoElement(2, 2, 1, false), 1);
  EXPECT_EQ(text.PullUnitsIntoElement(2, 1, 0, false), 1);
  CElementEditor editor(mainText(), &model());
  std::u16string part;
  ASSERT_GE(editor.GetPartText(1, 0, part), 0);
  EXPECT_EQ(part, Repeat(u'あ', 4)) << "the element moved down by the unit it took before it";
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + wrap, 14 + wrap, 24 + wrap})) << "moves keep the length";
  EXPECT_EQ(text.PullUnitsIntoElement(1, 300, 1, false), 0) << "at most 256 units move";
  EXPECT_EQ(text.GetError(), CEditText::kChangeFailed);
}

TEST_F(EditTextChangeTest, ASecondPartGoesWithTheWrapAndHiddenPartsAreNotShown) {
  CEditText text(engine);
  const std::int32_t wrap = 12 + 7 + 5;
  const std::int32_t second = 7 + 2 + 5;
  ASSERT_EQ(text.WrapSpanWithSecondPart(2, 3, 5, 5, 0, nullptr, 0, 0, 1, 1, 0, u"ru", false), wrap + second);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 10 + wrap + second, 14 + wrap + second, 24 + wrap + second}));
  // Markup of 24, three wrapped characters and a second part of 14 give 41 units. The buffer adds
  // one unit on either side and is read from position 1, which makes 43.
  const std::int32_t element = wrap + 3 + second;
  std::vector<char16_t> units(static_cast<std::size_t>(element + 2));
  ASSERT_EQ(text.ReadUnits(1, static_cast<std::int32_t>(units.size()), units.data()),
            static_cast<std::int32_t>(units.size()));
  EXPECT_EQ(CEditText::CountShownUnits(units.data(), static_cast<std::int32_t>(units.size())), 1 + 3 + 1)
      << "the unit before, the shown part's three, the unit after; not the hidden reading";
  EXPECT_EQ(CEditText::CountShownUnits(units.data(), 0), 0);

  ASSERT_EQ(text.SetLine(0), 0);
  // The wrap was made with false, so the line's cells still stem from the layout before it. The
  // column lookups below need cells that know about the element.
  ASSERT_EQ(text.RelayoutCurrentLine(), 1);
  std::int32_t column = -1;
  // Stops at the first column with exactly one element around it whose outermost level starts at
  // 2, the position that was wrapped.
  for (std::int32_t c = 0; c <= text.GetLastCell() && column < 0; ++c) {
    if (text.GetColumnUnitCount(c) == 1 && text.GetColumnPosition(c, 0, false) == 2) column = c;
  }
  ASSERT_GE(column, 0) << "a cell shows the element's text";
  std::int32_t length = 0;
  int unitClass = -1;
  EXPECT_EQ(text.GetElementAtColumn(column, 0, length, unitClass), 0);
  EXPECT_EQ(length, element);
  EXPECT_EQ(text.GetElementAtColumn(text.GetLastColumn(false) + 1, 0, length, unitClass), CEditText::kPlainItem);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(text.UnwrapElementAtColumn(column, 0, true), wrap + second) << "the hidden part goes with the markup";
  EXPECT_EQ(Text(), Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 13));
  // Passing true composes the lines right away, so the column found earlier points into the new
  // element without another relayout. Deleting then takes the 24 units of markup together with the
  // three characters inside.
  ASSERT_EQ(text.WrapSpan(2, 3, 3, 5, 0, nullptr, 0, 0, 1, true), wrap);
  EXPECT_EQ(text.DeleteElementAtColumn(column, 0, true), wrap + 3);
  EXPECT_EQ(Text(), Repeat(u'あ', 10) + u"\n" + Repeat(u'い', 13));
}

TEST_F(EditTextChangeTest, AFrameAnchorGoesOnlyAfterItsFrameWasDeleted) {
  testing::LayoutBoxValues frame;
  frame.id = 5;
  // The frame has to be in the table under id 5 before its anchor is deleted. The second anchor
  // names 0x999, for which no frame was put in.
  ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), frame) != nullptr);
  CEditText text(engine);
  const std::int32_t anchor = text.InsertFrameAnchor(3, 5, false, false);
  ASSERT_GT(anchor, 0);
  const std::int32_t stray = text.InsertFrameAnchor(3 + anchor, 0x999, false, false);
  ASSERT_GT(stray, 0);
  EXPECT_EQ(text.GetElementTypeAt(3), 48);
  // A frame the frame object cannot delete keeps its anchor.
  text.ClearError();
  EXPECT_EQ(text.DeleteSpan(3 + anchor, 1, false), 0);
  EXPECT_EQ(text.GetError(), CEditText::kChangeFailed);
  EXPECT_EQ(text.GetElementTypeAt(3 + anchor), 48);
  EXPECT_EQ(text.DeleteSpan(3, 1, false), anchor);
  EXPECT_FALSE(FrameTableOf(model())->HasFrame(5));
  EXPECT_EQ(text.GetElementTypeAt(3), 48) << "the stray anchor moved up";
  // DeleteSpan refused an anchor whose frame could not be deleted, but DeleteFrameAnchor removes
  // the anchor itself and so gets rid of the stray one.
  EXPECT_EQ(text.DeleteFrameAnchor(3, false), stray);
  EXPECT_EQ(Text(), Repeat(u'あ', 13) + u"\n" + Repeat(u'い', 13));
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

class EditRelayoutTest : public EditEngineFixture {
 protected:
  // The line starts a layout of the whole text from scratch gives.
  std::vector<std::int32_t> FreshStarts() {
    std::int32_t next = 0;
    // Composes the flow's own line table, not a copy. The starts an edit produced must be saved
    // before this call, or they would be compared with themselves.
    EXPECT_EQ(flow->GetComposer()->FormatLines(0, -1, next), 1);
    return Starts();
  }
};

// A wrapped line is composed with the line before it, which takes the text
// up when this one gives it room; a group the layout joins is composed whole.
TEST_F(EditRelayoutTest, AChangeIsComposedFromTheFirstLineItCanMove) {
  Build(Repeat(u'あ', 35) + u"\n" + Repeat(u'い', 25));
  ASSERT_EQ(Starts(), (std::vector<std::int32_t>{0, 10, 20, 30, 36, 46, 56}));
  // A paragraph's first line stands for itself, as 0 and 4 do; a wrapped line steps back exactly
  // one, so 3 gives 2 and 6 gives 5. A line number below 0 is taken as 0.
  const struct {
    std::int32_t line, start;
  } plain[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 4}, {5, 4}, {6, 5}, {99, 7}, {-3, 0}};  // 7: the end record
  for (const auto& c : plain) {
    EXPECT_EQ(CEditText::FormattingUnitStart(*flow, c.line), c.start) << c.line;
  }
  flow->GetLine(3)->flags |= CLayoutLine::kContinuation;
  flow->GetLine(1)->flags |= CLayoutLine::kStartEarlier;
  const struct {
    std::int32_t line, start;
  } joined[] = {{4, 3}, {5, 3}, {6, 5}, {2, 0}, {3, 2}};
  for (const auto& c : joined) {
    EXPECT_EQ(CEditText::FormattingUnitStart(*flow, c.line), c.start) << c.line;
  }
}

TEST_F(EditRelayoutTest, DeletingAtALineStartTakesTheWordUpToTheLineBefore) {
  // Fifteen letters and a space fill units 0 to 15. The eight letters behind them do not fit and
  // wrap as a whole word at 16.
  Build(u"aaaaaaaaaaaaaaa bbbbbbbb");
  ASSERT_EQ(Starts(), (std::vector<std::int32_t>{0, 16}));
  CEditText text(engine);
  ASSERT_EQ(text.DeletePlainUnits(16, 4, true), 4);
  const std::vector<std::int32_t> edited = Starts();
  EXPECT_EQ(edited, FreshStarts());
  // The shorter word comes up behind the space, a third of a character
  // wide between Latin words; the text's end, half a character that no
  // longer fits behind it, opens the next line.
  EXPECT_EQ(edited, (std::vector<std::int32_t>{0, 20})) << "the shorter word fits behind the space";
  // And back: the longer word goes down again.
  const std::u16string b = u"bbbb";
  ASSERT_EQ(text.InsertPlainUnits(16, 4, b.data(), true), 4);
  EXPECT_EQ(Starts(), (std::vector<std::int32_t>{0, 16}));
}

}  // namespace
}  // namespace mavo::ovmavo
