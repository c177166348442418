// A line's text fitted to the cells between its ruled lines: a plain line
// becoming a row, a row's cells split, merged and dissolved, and the
// script's steps; every fit taken back whole by undo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/tests/keisen_row_fixture.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_cell_fitter.h"
#include "editor-control/textstore/keisen_tags.h"

namespace mavo::ovmavo {
namespace {

using testing::CellSpec;
using testing::Tag;

class KeisenCellFitterTest : public testing::KeisenRowFixture {
 protected:
  // The cells as (first, end) pairs; an end < 0 counts from the row's count.
  CKeisenCellArray Cells(const std::vector<std::pair<int, int>>& spans) {
    CKeisenCellArray cells;
    for (const auto& [first, end] : spans) {
      cells.Add(static_cast<std::uint16_t>(first),
                static_cast<std::uint16_t>(end < 0 ? RowCount() + end + 1 : end));
    }
    return cells;
  }
  // The text from the first tag on.
  std::u16string Row() {
    const std::u16string all = Text();
    CKeisenTags tags(mainText());
    std::int32_t p = 0;
    while (p < static_cast<std::int32_t>(all.size()) && !tags.IsTagAt(p)) ++p;
    return all.substr(static_cast<std::size_t>(p));
  }
};

// ---- a plain line becomes a row ---------------------------------------------------------------

TEST_F(KeisenCellFitterTest, TextUnderAVerticalLineGoesAndEachCellTextIsClosed) {
  // Full-width characters take two positions each: "う" stands where the line between the cells runs.
  BuildPlain(u"あいうえ\nz");
  const std::u16string before = Text();
  CKeisenCellArray cells = Cells({{0, 4}, {6, -1}});
  ASSERT_TRUE(grid_.FitCells(*lines_, cells)) << grid_.GetError();
  EXPECT_EQ(Tags(), (std::vector<Tag>{{0, 4, u"あい\n"}, {6, RowCount(), u"え\n"}}));
  EXPECT_EQ(Text().substr(Text().size() - 2), u"\x0Ez") << "the line feed ending the line became the row's end";
  EXPECT_EQ(host.operationDepth, 0) << "the edit batch is closed";
  UndoAndRedo(before);
}

TEST_F(KeisenCellFitterTest, ALineWithoutCellsKeepsItsTextAsOneCellAndItsEndUnitBecomesTheRowsEnd) {
  struct Case {
    std::u16string line;
    std::u16string row;  // from the tag on, up to the text's end
  };
  const Case cases[] = {
      {u"ab\nz", u"ab\n\x0Ez"},     // a line feed gives way to 14
      {u"ab  \nz", u"ab\n\x0Ez"},   // trailing blanks go
      {u"   \nz", u"\x0Ez"},        // an all-blank text goes and gets no closing line feed
      {u"ab\fz", u"ab\n\fz"},       // a page break stays
      {u"ab", u"ab\n\x0E"},         // no end unit: 14 appended
  };
  for (const Case& c : cases) {
    DropEngine();
    BuildPlain(c.line);
    CKeisenCellArray cells = Cells({{0, 0}});
    ASSERT_TRUE(grid_.FitCells(*lines_, cells)) << ::testing::PrintToString(c.line) << " error " << grid_.GetError();
    const std::u16string row = Row();
    ASSERT_GE(row.size(), 12u);
    EXPECT_EQ(row.substr(12), c.row) << ::testing::PrintToString(c.line);
    CKeisenTags tags(mainText());
    const auto tag = static_cast<std::int32_t>(Text().size() - row.size());
    EXPECT_EQ(tags.GetValue1(tag), 0);
    EXPECT_EQ(tags.GetValue2(tag), 0);
  }
}

TEST_F(KeisenCellFitterTest, AProtectedElementUnderAVerticalLineStopsTheFitBeforeAnythingRuns) {
  RowCount();
  Insert(u"あいえ\nz");
  CElementEditor editor(mainText(), &model());
  // An element of type 14 where the line between the cells runs.
  ASSERT_GT(editor.InsertElement(2, 14, 0, 0, nullptr, 0, 0, 1, 1, u"x", nullptr, nullptr), 0);
  BuildPlain(u"");
  const std::u16string before = Text();
  CKeisenCellArray cells = Cells({{0, 4}, {6, -1}});
  EXPECT_FALSE(grid_.FitCells(*lines_, cells));
  EXPECT_EQ(grid_.GetError(), CKeisenCellFitter::kProtected);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(host.operationDepth, 0);
}

TEST_F(KeisenCellFitterTest, ScriptStepsThatFailStopTheRunWithTheirErrors) {
  struct Case {
    int code;
    std::int32_t position;
    std::int32_t source;
    std::int32_t a;
    std::int32_t error;
  };
  const Case cases[] = {
      {CKeisenCellFitter::kDelete, 1000, 0, 1, CKeisenCellFitter::kNoLine},
      {CKeisenCellFitter::kInsertSpaces, 0, 0, -1, CKeisenCellFitter::kBadArgument},
      {CKeisenCellFitter::kCopyTag, 0, 1, 0, CKeisenCellFitter::kInsertFailed},  // the source is no cell tag
      {CKeisenCellFitter::kSetFirst, 0, 0, 1, CKeisenCellFitter::kInsertFailed},
      {CKeisenCellFitter::kSetEnd, 0, 0, 1, CKeisenCellFitter::kInsertFailed},
      {CKeisenCellFitter::kDeleteTag, 0, 0, 0, CKeisenCellFitter::kInsertFailed},
  };
  for (const Case& c : cases) {
    DropEngine();
    BuildPlain(u"ab\nz");
    CKeisenCellFitter fitter(*lines_);
    ASSERT_EQ(fitter.Prepare(0, false), 1);
    // A first step that runs, then the failing one, then one that must not run.
    const KeisenScript script = {{CKeisenCellFitter::kInsertTab, 0, 0, 0, 0},
                                 {c.code, c.position, c.source, c.a, 0},
                                 {CKeisenCellFitter::kInsertRowEnd, 0, 0, 0, 0}};
    const std::u16string before = Text();
    EXPECT_EQ(fitter.RunScript(script, false), 0) << c.code;
    EXPECT_EQ(fitter.GetError(), c.error) << c.code;
    EXPECT_EQ(Text(), u"\t" + before) << "the first step stays, the last does not run: " << c.code;
    static_cast<void>(fitter.EndBatch());  // always 1
    EXPECT_EQ(host.operationDepth, 0) << c.code;
  }
}

// ---- a row refitted ---------------------------------------------------------------------------

TEST_F(KeisenCellFitterTest, ALineDrawnThroughACellSplitsItAndTheCopyCarriesNoTextOrMark) {
  BuildRow({{0, -1, u"あいうえ", u"=A1", 255, CKeisenTags::kContinuationMark}});
  const std::u16string before = Text();
  CKeisenCellArray cells = Cells({{0, 4}, {6, -1}});
  ASSERT_TRUE(grid_.FitCells(*lines_, cells)) << grid_.GetError();
  EXPECT_EQ(Tags(), (std::vector<Tag>{{0, 4, u"あい\n"}, {6, RowCount(), u"え\n"}}));
  CKeisenTags tags(mainText());
  const std::u16string row = Row();
  const auto first = static_cast<std::int32_t>(Text().size() - row.size());
  EXPECT_EQ(tags.GetTextLength(first), 3) << "the left cell keeps its tag";
  EXPECT_EQ(tags.GetFlags(first) & CKeisenTags::kContinuationMark, 0) << "the marks are cleared";
  const std::int32_t second = first + tags.GetTagLength(first) + 3;
  ASSERT_TRUE(tags.IsTagAt(second));
  EXPECT_EQ(tags.GetTagLength(second), 12);
  EXPECT_EQ(tags.GetFlags(second), 0);
  UndoAndRedo(before);
}

TEST_F(KeisenCellFitterTest, TheSingleEmptyCellReplacesEveryOldCellByOneEmptyTag) {
  BuildRow({{0, 4, u"あ"}, {6, -1, u"え"}});
  const std::u16string before = Text();
  CKeisenCellArray cells = Cells({{0, 0}});
  ASSERT_TRUE(grid_.FitCells(*lines_, cells)) << grid_.GetError();
  EXPECT_EQ(Tags(), (std::vector<Tag>{{0, 0, u""}}));
  EXPECT_EQ(Row().substr(12), u"\x0Ez");
  UndoAndRedo(before);
}

TEST_F(KeisenCellFitterTest, ErasingTheLineBetweenTwoCellsMergesThem) {
  BuildRow({{0, 4, u"あ\n"}, {6, -1, u"え"}});
  const std::u16string before = Text();
  CKeisenCellArray cells = Cells({{0, -1}});
  ASSERT_TRUE(grid_.FitCellsErasing(*lines_, cells)) << grid_.GetError();
  // The left cell's room after its text (one column, two spaces) and the
  // erased line's room (two positions, one space) stand where the tag was.
  EXPECT_EQ(Tags(), (std::vector<Tag>{{0, RowCount(), u"あ   え\n"}}));
  UndoAndRedo(before);
}

TEST_F(KeisenCellFitterTest, DissolvingARowLeavesTheTextsAtTheirColumns) {
  BuildRow({{0, 4, u"あ\n"}, {4, 8, u"い"}, {8, -1, u"う"}});
  const std::u16string before = Text();
  ASSERT_TRUE(grid_.FitNoCells(*lines_)) << grid_.GetError();
  EXPECT_EQ(Tags(), std::vector<Tag>{});
  const std::u16string text = Text();
  const auto start = static_cast<std::size_t>(text_->Lines().LineStart(0));
  EXPECT_NE(text.find(u"あ  い  う\nz", start), std::u16string::npos) << ::testing::PrintToString(text);
  UndoAndRedo(before);
}

TEST_F(KeisenCellFitterTest, ARowWhoseCellTagCannotBeReadStaysAsItIs) {
  BuildRow({{0, -1, u"あ"}});
  // The tag goes behind the layout's back: its cell list still names it.
  CKeisenTags tags(mainText());
  const std::int32_t tag = lines_->CellTag(0, 0);
  ASSERT_GT(tags.DeleteTag(tag), 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::u16string before = Text();
  CKeisenCellArray cells = Cells({{0, 2}, {4, -1}});
  EXPECT_FALSE(grid_.FitCells(*lines_, cells));
  EXPECT_EQ(grid_.GetError(), CKeisenCellFitter::kInsertFailed) << "its flag word cannot be read";
  EXPECT_EQ(Text(), before);
}

// ---- cell texts aligned ----------------------------------------------------------------------

TEST_F(KeisenCellFitterTest, CentringPutsHalfTheFreeRoomBeforeTheTextAndTheRestAfterIt) {
  // A cell of three columns holding "a": five half-width spaces of room.
  BuildRow({{0, 6, u" a"}, {6, -1, u"b"}});
  const std::u16string before = Text();
  CKeisenCellFitter fitter(*lines_);
  ASSERT_EQ(fitter.Prepare(0, false), 1);
  EXPECT_EQ(fitter.AlignCellsOfLine(1, 0, 6), 1);
  static_cast<void>(fitter.EndBatch());  // always 1
  EXPECT_EQ(Tags(), (std::vector<Tag>{{0, 6, u"  a   "}, {6, RowCount(), u"b"}}));
  UndoAndRedo(before);
}

TEST_F(KeisenCellFitterTest, AlignmentsTable) {
  struct Case {
    int alignment;
    std::u16string text;
    std::u16string aligned;
  };
  const Case cases[] = {
      {2, u"a ", u"     a"},  // right: the trailing blank goes, the room goes before
      {0, u"  a", u"a     "},  // left: the leading blanks go, the room goes after
      {5, u" a ", u"a"},       // another value only takes the blanks away
  };
  for (const Case& c : cases) {
    DropEngine();
    BuildRow({{0, 6, c.text}, {6, -1, u"b"}});
    CKeisenCellFitter fitter(*lines_);
    ASSERT_EQ(fitter.Prepare(0, false), 1);
    EXPECT_EQ(fitter.AlignCellsOfLine(c.alignment, 0, 20), 1) << c.alignment;
    static_cast<void>(fitter.EndBatch());  // always 1
    EXPECT_EQ(Tags()[0].text, c.aligned) << c.alignment << ::testing::PrintToString(Text());
  }
}

TEST_F(KeisenCellFitterTest, AClosedTextGetsNoSpacesAfterIt) {
  // The cell's first piece ends in a line feed: the text is closed there.
  BuildRows({{{0, 6, u"a\n"}, {6, -1, u"b"}}, {{0, 6, u"c"}, {6, -1, u""}}}, u"z");
  ASSERT_TRUE(lines_->CellEndsWithLineFeed(0, 0));
  CKeisenCellFitter fitter(*lines_);
  ASSERT_EQ(fitter.Prepare(0, false), 1);
  EXPECT_EQ(fitter.AlignCellsOfLine(1, 0, 6), 1);
  static_cast<void>(fitter.EndBatch());  // always 1
  EXPECT_EQ(Tags()[0].text, u"  a\n");
}

}  // namespace
}  // namespace mavo::ovmavo
