/*
 * Lays out 200 short paragraphs and checks the ruled-line areas that the layout manager hangs in
 * the front list of a text column. Pieces go into the model's KeisenStore as text positions, and a
 * rebuild turns those that start in the column's lines into areas with rectangles and corners
 * relative to the column. The kRuledAreasCurrent flag on the papers is the shared state: tests set
 * it, act, and read which papers lost or regained it. Pages have to be formatted before a column
 * can be fetched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/undo_types.h"

// Ruled-line areas of text areas: when they are rebuilt and what the
// rebuild tells the undo log and the papers.
namespace mavo::ovmavo {
namespace {

// Each paragraph is five characters and a line end, so with one line per paragraph, line n starts
// at unit 6 * n. The positions written as 6 * line + offset in the tests rest on this.
class KeisenAreasTest : public testing::LaidOutFixture {
 protected:
  // The base set-up comes first because it attaches the layout manager to the model, and the text
  // inserted next goes into that model.
  void SetUp() override {
    LaidOutFixture::SetUp();
    InsertParagraphs(200);
  }
  // Gives null when the page has no text column, for example before it is laid out, so tests that
  // format first also assert the pointer.
  CLayoutArea* Column(std::int32_t page) {
    return layout().FindAreaOnPageByKind(page, CLayoutArea::kTextColumn, 0);
  }
  // Sets the flag on every paper, whatever the layout left there. A flag found cleared later can
  // then only come from the call under test.
  void MarkPapersCurrent() {
    for (std::int32_t p = 0; p < layout().PaperCount(); ++p) {
      layout().GetPaper(p)->flags |= LayoutPaper::kRuledAreasCurrent;
    }
  }
  bool PaperCurrent(std::int32_t p) { return layout().GetPaper(p)->flags & LayoutPaper::kRuledAreasCurrent; }
};

// With an empty piece store a rebuild still answers 1, so 1 means that the work succeeded and not
// that areas were made. Since nothing changed, no paper may lose its flag.
TEST_F(KeisenAreasTest, WithoutTablesNoPieceIsMadeAndThePapersStayCurrent) {
  ASSERT_EQ(layout().FormatToPageIndex(2), 1);
  MarkPapersCurrent();
  CLayoutArea* column = Column(1);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(layout().RebuildKeisenAreas(column, 0), 1);
  EXPECT_EQ(layout().RefreshKeisenAreasOfPage(1, 2), 1);
  EXPECT_EQ(layout().FindAreaOnPageByKind(1, CLayoutArea::kRuledPiece, 0), nullptr);
  for (std::int32_t p = 0; p < layout().PaperCount(); ++p) EXPECT_TRUE(PaperCurrent(p)) << p;
}

// A free line from line 2 (mid-row, half column 2) to line 3 (its lower
// rule, half column 6) gets one ruled-line area over those lines; a brace
// running on past the column's last line ends there. A piece of a later
// page makes none here, and the papers refresh their areas.
TEST_F(KeisenAreasTest, EachPieceInTheAreasTextGetsARuledLineAreaOverItsLines) {
  KeisenStore* pieces = model().GetKeisenStore();
  ASSERT_NE(pieces, nullptr);
  KeisenPieceValues line;
  line.startPosition = 6 * 2 + 1;
  line.startX = 2;
  line.endPosition = 6 * 3 + 1;
  line.endEdge = 2;
  line.endX = 6;
  ASSERT_TRUE(pieces->AddLoadedPiece(0, line));
  ASSERT_EQ(layout().FormatToPageIndex(2), 1);
  // The store is still missing two pieces at this point. Their positions depend on the column's
  // last line, which is known only after formatting, so they are added afterwards and the rebuild
  // is called by hand.
  CLayoutArea* column = Column(0);
  ASSERT_NE(column, nullptr);
  const std::int32_t last = column->GetLastLine();
  ASSERT_GT(last, 5);
  KeisenPieceValues brace;
  brace.type = 2;
  brace.startPosition = 6 * 4;
  // The end lies twenty lines below the column, so the area has to be cut at the last line while
  // the stored piece keeps its full range.
  brace.endPosition = 6 * (last + 20);
  ASSERT_TRUE(pieces->AddLoadedPiece(0, brace));
  KeisenPieceValues later;
  later.startPosition = 6 * (last + 10);
  later.endPosition = 6 * (last + 11);
  ASSERT_TRUE(pieces->AddLoadedPiece(0, later));
  MarkPapersCurrent();
  // The second argument is 0, as in the first test, yet the paper loses its flag here because
  // areas were made.
  ASSERT_EQ(layout().RebuildKeisenAreas(column, 0), 1);

  std::vector<const CLayoutArea11*> made;
  // The front list can hold areas of other kinds, so the kind is tested before the cast to
  // CLayoutArea11.
  column->GetFrontList().ForEach([&](CLayoutArea* a) {
    if (a->Kind() == CLayoutArea::kRuledPiece) made.push_back(static_cast<const CLayoutArea11*>(a));
  });
  // Three pieces are stored and two areas are expected: the piece that starts ten lines past the
  // column's end is passed over.
  ASSERT_EQ(made.size(), 2u);
  CTextFlow* flow = layout().GetMainFlow();
  const CLayoutLine& first = *flow->GetLine(column->GetFirstLine());
  const CLayoutLine& two = *flow->GetLine(2);
  const CLayoutLine& three = *flow->GetLine(3);
  // Horizontal positions count half columns. With startX 2 and endX 6 the area runs from 2 * half
  // to 6 * half, four halves or two whole columns wide.
  const std::int32_t half = two.columnWidth / 2;
  EXPECT_EQ(made[0]->GetFirstLine(), 2);
  EXPECT_EQ(made[0]->GetLastLine(), 3);
  EXPECT_EQ(made[0]->GetRect(), (AreaRect{2 * half, two.top - first.top + two.SpaceBefore() + two.height / 2, 6 * half,
                                          three.top - first.top + three.GetLineSpan()}));
  EXPECT_EQ(made[1]->GetFirstLine(), 4);
  EXPECT_EQ(made[1]->GetLastLine(), last) << "ends on the column's last line";
  EXPECT_FALSE(PaperCurrent(0)) << "the papers refresh their ruled-line areas";

  // Rebuilt, the areas are made again, not added to.
  ASSERT_EQ(layout().RebuildKeisenAreas(column, 0), 1);
  // A rebuild has to drop the column's old pieces before making new ones. Without that the second
  // call would leave four areas here.
  std::size_t count = 0;
  column->GetFrontList().ForEach([&](CLayoutArea* a) { count += a->Kind() == CLayoutArea::kRuledPiece ? 1 : 0; });
  EXPECT_EQ(count, 2u);
}

// The painter draws a piece from its area's corners: a line drawn down to
// the left starts at the right, a brace with its tip placed three lines
// down keeps where the tip is. A paper that was asked for again builds its
// areas by itself.
TEST_F(KeisenAreasTest, APaperAskedForAgainShowsEachPieceFromTheEndsItRunsBetween) {
  KeisenStore* pieces = model().GetKeisenStore();
  ASSERT_NE(pieces, nullptr);
  KeisenPieceValues line;
  line.startPosition = 6 * 2 + 1;
  line.startX = 2;
  line.endPosition = 6 * 3 + 1;
  line.endEdge = 2;
  line.endX = 6;
  line.direction = 1;
  line.startMark = 1;
  ASSERT_TRUE(pieces->AddLoadedPiece(0, line));
  KeisenPieceValues brace;
  brace.type = 2;
  brace.startPosition = 6 * 4;
  brace.startX = 9;
  brace.endPosition = 6 * 9;
  brace.endX = 9;
  brace.startMark = 2;  // the tip placed by its offset
  brace.tipOffset = 6 * 3;
  brace.endMark = 2;
  ASSERT_TRUE(pieces->AddLoadedPiece(0, brace));
  ASSERT_EQ(layout().FormatToPageIndex(2), 1);
  CLayoutArea* column = Column(0);
  ASSERT_NE(column, nullptr);
  // The paper is already laid out, so its pieces are taken away and the flags cleared. The next
  // request for the paper then has to notice the cleared flag and make the areas again.
  layout().RemoveKeisenAreas(column);
  layout().ClearPaperKeisenFlags();
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  EXPECT_TRUE(PaperCurrent(0));

  std::vector<const CLayoutArea11*> made;
  column->GetFrontList().ForEach([&](CLayoutArea* a) {
    if (a->Kind() == CLayoutArea::kRuledPiece) made.push_back(static_cast<const CLayoutArea11*>(a));
  });
  ASSERT_EQ(made.size(), 2u);
  CTextFlow* flow = layout().GetMainFlow();
  const CLayoutLine& first = *flow->GetLine(column->GetFirstLine());
  const CLayoutLine& two = *flow->GetLine(2);
  const CLayoutLine& three = *flow->GetLine(3);
  const std::int32_t half = two.columnWidth / 2;
  const AreaRect r = made[0]->GetRect();
  // The direction leaves the rectangle as it was for the undirected line. Only the start and end
  // corners tell the two apart.
  EXPECT_EQ(r, (AreaRect{2 * half, two.top - first.top + two.SpaceBefore() + two.height / 2, 6 * half,
                         three.top - first.top + three.GetLineSpan()}));
  // Corners are relative to the area's own rectangle, so the start is (width, 0) and the end is
  // (0, height).
  EXPECT_EQ(made[0]->GetStartCorner(), (Point{r.right - r.left, 0})) << "begun at the right";
  EXPECT_EQ(made[0]->GetEndCorner(), (Point{0, r.bottom - r.top}));
  EXPECT_EQ(made[0]->GetPiece().startMark, 1);
  EXPECT_FALSE(made[0]->HasTipCorner());

  const CLayoutLine& four = *flow->GetLine(4);
  const CLayoutLine& seven = *flow->GetLine(7);
  ASSERT_TRUE(made[1]->HasTipCorner());
  // startX and endX are both 9, which gives an area of no width. Code that skips empty rectangles
  // would lose such a brace.
  EXPECT_EQ(made[1]->GetRect().left, made[1]->GetRect().right) << "a standing brace";
  EXPECT_EQ(made[1]->GetKeisenOffsets(),
            (Point{0, (seven.top + seven.GetLineSpan()) - (four.top + four.SpaceBefore() + four.height / 2)}))
      << "on the lower edge of the line three down";
}

// The frame stands between two pieces, so the removal has to go on past an area it keeps.
// Comparing the pointer shows that the frame is the same object and was not made anew.
TEST_F(KeisenAreasTest, RemovingTakesOnlyTheRuledLinePieces) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CLayoutArea* column = Column(0);
  column->GetFrontList().Append(MakeArea(CLayoutArea::kRuledPiece), column);
  CLayoutArea* frame = column->GetFrontList().Append(MakeArea(CLayoutArea::kFrameText), column);
  column->GetFrontList().Append(MakeArea(CLayoutArea::kRuledPiece), column);
  layout().RemoveKeisenAreas(column);
  ASSERT_EQ(column->GetFrontList().size(), 1u);
  EXPECT_EQ(column->GetFrontList().Front(), frame);
}

TEST_F(KeisenAreasTest, ALineIsPlacedUpToTheLastPlacedOneOrBeforeItOnceTheFlowIsDone) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow* flow = layout().GetMainFlow();
  flow->SetLastPlacedLine(5);
  EXPECT_EQ(layout().IsLinePlaced(flow, 5), 1);
  EXPECT_EQ(layout().IsLinePlaced(flow, 6), 0);
  EXPECT_EQ(layout().IsLinePlaced(nullptr, 0), 0);
  flow->SetLastPlacedLine(flow->GetLastLineIndex());
  EXPECT_EQ(layout().IsLinePlaced(flow, flow->GetLastLineIndex() - 1), 1);
  EXPECT_EQ(layout().IsLinePlaced(flow, flow->GetLastLineIndex()), 0) << "the end record is never placed";
}

TEST_F(KeisenAreasTest, ATextPositionIsLocatedOnItsLineThroughTheAreaReference) {
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  const AreaRef column{CLayoutArea::kTextColumn, 0, 0, 0, 0};
  CALayoutManager::TextLocation at;
  // Paragraphs of six units, one line each: unit 6 * 3 + 2 is line 3's third.
  ASSERT_EQ(layout().LocateTextPosition(column, 6 * 3 + 2, at), 1);
  EXPECT_EQ(at.line, 3);
  EXPECT_EQ(at.offset, 2);
  ASSERT_EQ(layout().LocateTextPosition(column, 0, at), 1);
  EXPECT_EQ(at.line, 0);
  EXPECT_EQ(at.offset, 0);
  // The two failures differ: -1 when the reference leads to no area, and 0 when it names a note
  // but there is no text to look in.
  const AreaRef frame{CLayoutArea::kFrameText, 42, 0, 0, 0};
  EXPECT_EQ(layout().LocateTextPosition(frame, 0, at), -1) << "no area has the reference";
  EXPECT_EQ(layout().LocateTextPosition(AreaRef{CLayoutArea::kNote, 0, 0, 0, 0}, 0, at), 0) << "no note text";
}

// No pieces are stored, so it is the second argument of 1 alone that clears the flags; with 0 the
// first test saw them kept.
TEST_F(KeisenAreasTest, ARebuildWithNotifyRecordsTheAreaAndMakesEveryCompletePaperRefresh) {
  ASSERT_EQ(layout().FormatToPageIndex(2), 1);
  ASSERT_GE(layout().GetFrontierPaper(), 2);
  MarkPapersCurrent();
  std::vector<std::uint8_t> replayed;
  owner.log.SetMaxUndoCount(10);
  // Ends the step before the rebuild, so that the Undo below meets the record written by the
  // rebuild.
  EXPECT_EQ(owner.log.EndStep(), 1);
  owner.log.RegisterReplay(undo::kLayoutLines, undo::kLayoutLines,
                           [&](CUndoManager&, std::uint32_t, const std::uint8_t* data) {
                             // The bytes are copied out because they are examined only after the
                             // replay has returned.
                             replayed.assign(data, data + CALayoutManager::kLinesRecordSize);
                             return UndoReplay::kDone;
                           });
  CLayoutArea* column = Column(1);
  ASSERT_EQ(layout().RebuildKeisenAreas(column, 1), 1);
  for (std::int32_t p = 0; p < layout().GetFrontierPaper(); ++p) EXPECT_FALSE(PaperCurrent(p)) << p;
  EXPECT_TRUE(PaperCurrent(layout().GetFrontierPaper())) << "the frontier paper is not complete";
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(replayed.size(), 28u);
  AreaRef ref;
  std::memcpy(&ref, replayed.data(), sizeof ref);
  EXPECT_EQ(ref, column->GetAreaRef());
  // The area reference takes the first 20 of the 28 bytes, and the remaining eight are zero.
  EXPECT_EQ(std::vector<std::uint8_t>(replayed.begin() + 20, replayed.end()), std::vector<std::uint8_t>(8, 0));
}

TEST_F(KeisenAreasTest, ReplayingARecordMarksItsPieceStale) {
  ASSERT_EQ(layout().FormatToPageIndex(2), 1);
  CLayoutArea* column = Column(1);
  CLayoutArea* piece = column->GetFrontList().Append(MakeArea(CLayoutArea::kRuledPiece), column);
  // Id 7 is what the replay searches for. Id 8, asked for at the end, belongs to no area and
  // answers 0.
  piece->SetAreaRef(AreaRef{CLayoutArea::kRuledPiece, 7, 0, 0, 0});
  MarkPapersCurrent();
  // Built by hand in the form that a notifying rebuild records: the reference first, then zeros.
  std::uint8_t record[28] = {};
  const AreaRef ref = piece->GetAreaRef();
  std::memcpy(record, &ref, sizeof ref);
  EXPECT_TRUE(layout().ReplayLinesUndo(record));
  EXPECT_TRUE(piece->IsKeisenStale());
  EXPECT_FALSE(PaperCurrent(0));
  EXPECT_EQ(layout().ReplayKeisenAreaRecord(CLayoutArea::kRuledPiece, 8), 0) << "no such area";
}

}  // namespace
}  // namespace mavo::ovmavo
