/*
 * Tests how ruled lines, cell edges and boxes turn into canvas calls, and how pen widths, line
 * kinds and shading brushes are derived. The drawing tests pass a recording bitmap canvas to the
 * drawing functions, then read geometry, joins and pen changes from its lists instead of looking
 * at pixels. Those lists grow for the canvas's whole life, so a count holds only on a new canvas
 * or after a clear. Small builders supply segments, edges and groups, and IdentityMapping keeps
 * recorded coordinates equal to the input wherever a test is not about mapping.
 */
#include "editor-control/rendering/ruled_line_drawing.h"
#include "editor-control/rendering/tests/canvas_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mavo::ovmavo {
namespace {

// A canvas that keeps the extended pens of each frame it draws.
class FrameCanvas final : public CBmpCanvas {
 public:
  FrameCanvas() {
    const GciRect rect{0, 0, 100, 100};
    GciHandle bitmap = 0;
    CreateBitmap(&bitmap, &rect, 0, 24);
  }
  struct Frame {
    GciRect rect;
    // Clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. The end of one side meets the
    // start of the next, so the left-top corner is the end of side 3 and the start of side 0.
    CGciExtPen sides[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    std::int32_t flags = 0;
  };
  // Copies the pens by value, since the pointers are the caller's and need not outlive the call,
  // then forwards to the bitmap canvas so the drawing code gets its ordinary result.
  int DrawExtFrame(const GciRect* rect, const CGciExtPen* top, const CGciExtPen* right, const CGciExtPen* bottom,
                   const CGciExtPen* left, std::int32_t flags, int useLibrary) override {
    Frame f;
    f.rect = *rect;
    const CGciExtPen* pens[4] = {top, right, bottom, left};
    for (int i = 0; i < 4; ++i) f.sides[i] = *pens[i];
    f.flags = flags;
    frames.push_back(f);
    return CBmpCanvas::DrawExtFrame(rect, top, right, bottom, left, flags, useLibrary);
  }
  int DrawExtLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int useLibrary) override {
    // The points are stored as given, start in left and top, end in right and bottom, without
    // sorting. Comparisons therefore also fix the direction in which a line is drawn.
    lines.push_back({x1, y1, x2, y2});
    return CBmpCanvas::DrawExtLine(x1, y1, x2, y2, useLibrary);
  }
  int SelectExtPen(const CGciExtPen* pen, int useLibrary) override {
    ++selects;
    return CBmpCanvas::SelectExtPen(pen, useLibrary);
  }
  int RestoreExtPen(int useLibrary) override {
    ++restores;
    return CBmpCanvas::RestoreExtPen(useLibrary);
  }
  std::vector<Frame> frames;
  std::vector<GciRect> lines;
  int selects = 0;
  int restores = 0;
};

// The widths in the table fit sixteenths of the base: kind 1 of 160 gives 10, kind 3 gives 30, and
// kind 2 of 17 gives 2.125, kept as 2. Kinds outside the table, such as 19 and -3, keep the base
// width and become plain kind 0.
TEST(ExtPenTest, WidthsFollowTheFactorTableAndNeverReadPastIt) {
  struct Case {
    std::int32_t kind, base, width, plain;
  } cases[] = {
      {0, 160, 0, 0},   {1, 160, 10, 1},   {3, 160, 30, 3},    {7, 160, 40, 7},  {14, 160, 60, 7},
      {15, 160, 40, 3}, {16, 160, 160, 16}, {17, 160, 160, 1}, {18, 160, 160, 1}, {19, 160, 160, 0},
      {-3, 160, 160, 0}, {2, 17, 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CGciExtPen(c.kind, 0, c.base).width, c.width) << c.kind;
    EXPECT_EQ(PlainLineKind(c.kind), c.plain) << c.kind;
  }
  // Shortening is not simply the pen width: kind 15 shortens by its width of 40, but kinds 16 and
  // 18 shorten by nothing although they are 160 wide.
  EXPECT_EQ(SideShortening(15, 160), 40);
  EXPECT_EQ(SideShortening(16, 160), 0);
  EXPECT_EQ(SideShortening(18, 160), 0);
}

// Builds a line at y 500 with its own pen of kind 1. The crossing pens have kind 2, so a test can
// tell from a corner piece's sides which pen came from which line.
RuledSegment Horizontal(std::int32_t start, std::int32_t end, bool crossStart, bool crossEnd) {
  RuledSegment s;
  s.position = 500;
  s.start = start;
  s.end = end;
  s.pen = {1, 0x000000, 16};
  if (crossStart) s.atStart = {kCrossedBefore, {2, 0, 16}, kJoinFull};
  if (crossEnd) s.atEnd = {kCrossedAfter, {2, 0, 16}, kJoinFull};
  return s;
}

// A cap is normally 200 long and is taken off each crossed end: 1000 to 2000 leaves 1200 to 1800.
// A length of 250 is split into two caps of 125. At 301 the caps stay 200, and as 1200 lies beyond
// 1101 no line remains between them.
TEST(RuledSegmentTest, CapsAndCornerPiecesAtCrossings) {
  struct Case {
    std::int32_t length;
    bool crossStart, crossEnd;
    std::int32_t cap;
    bool lineDrawn;
    GciRect line;
  } cases[] = {
      {250, true, true, 125, false, {}},
      {1000, true, true, 200, true, {1200, 500, 1800, 500}},
      {1000, true, false, 200, true, {1200, 500, 2000, 500}},
      {1000, false, false, 0, true, {1000, 500, 2000, 500}},
      {301, true, true, 200, false, {}},
  };
  for (const auto& c : cases) {
    FrameCanvas canvas;
    const RuledSegment s = Horizontal(1000, 1000 + c.length, c.crossStart, c.crossEnd);
    DrawHorizontalSegment(canvas, s, IdentityMapping, false);
    ASSERT_EQ(canvas.lines.size(), c.lineDrawn ? 1u : 0u) << c.length;
    if (c.lineDrawn) {
      EXPECT_EQ(canvas.lines[0], c.line) << c.length;
    }
    const std::size_t corners = (c.crossStart ? 1 : 0) + (c.crossEnd ? 1 : 0);
    // One corner piece is drawn per crossed end, the start's first. Only its width follows the
    // cap; the height stays 200 even when the cap is 125.
    ASSERT_EQ(canvas.frames.size(), corners);
    for (const auto& f : canvas.frames) {
      EXPECT_EQ(f.rect.Width(), c.cap);
      EXPECT_EQ(f.rect.Height(), 200);
      EXPECT_EQ(f.flags, 0);
    }
    // In the start's piece the top side carries the segment's own pen and the left side the
    // crossing pen. They meet at the left-top corner, so both carry the same join there, and the
    // right side stays empty.
    if (c.crossStart) {
      // Below 200 the full join becomes the narrow one; both sides turn plain.
      const auto& f = canvas.frames[0];
      const std::int32_t join = c.cap < 200 ? kJoinNarrow : kJoinFull;
      EXPECT_EQ(f.sides[0].startJoin, join);
      EXPECT_EQ(f.sides[3].endJoin, join);
      EXPECT_EQ(f.sides[0].kind, 1);
      EXPECT_EQ(f.sides[3].kind, 2);
      EXPECT_EQ(f.sides[1].kind, 0);
    }
  }
}

TEST(RuledSegmentTest, EndOnPerpendicularShortensByItsHalfWidthAndVerticalsByCaps) {
  FrameCanvas canvas;
  RuledSegment s = Horizontal(0, 1000, false, false);
  s.atStart = {kEndOnPerpendicular, {3, 0, 160}, 0};  // shortening 30, half 15
  DrawHorizontalSegment(canvas, s, IdentityMapping, false);
  ASSERT_EQ(canvas.lines.size(), 1u);
  EXPECT_EQ(canvas.lines[0].left, 15);
  RuledSegment v;
  v.horizontal = false;
  v.position = 40;
  v.start = 0;
  v.end = 300;
  v.atStart.flags = kCrossedBefore;
  v.atEnd.flags = kCrossedAfter;
  // Drops the horizontal line recorded above, so that the empty check sees the vertical segment
  // alone.
  canvas.lines.clear();
  DrawVerticalSegment(canvas, v, IdentityMapping);
  EXPECT_TRUE(canvas.lines.empty());  // 300 less two caps of 200
  v.end = 1000;
  // Negating x puts position 40 at -40, while y runs from 200 to 800, a cap of 200 off each end of
  // 0 to 1000.
  DrawVerticalSegment(canvas, v, [](GciPoint p) { return GciPoint{-p.x, p.y}; });
  ASSERT_EQ(canvas.lines.size(), 1u);
  EXPECT_EQ(canvas.lines[0], (GciRect{-40, 200, -40, 800}));
}

// On a screen black becomes 0x666666 and a width of 30 is raised to 40; a printer keeps both. The
// line kind is replaced by its plain one in both cases.
TEST(RuledSegmentTest, LightKindIsLightenedOnScreensOnly) {
  for (bool printer : {false, true}) {
    FrameCanvas canvas;
    CKeisenCell cell;
    cell.rect = {0, 0, 200, 200};
    cell.sides[0] = {kLineKindLight, 0x000000, 30};
    cell.sides[3] = {1, 0x000000, 30};
    // The left side and this join give the piece a complete left-top corner; the light pen under
    // test is the top side.
    cell.joins[kCellCornerLeftTop] = kJoinFull;
    DrawCornerPiece(canvas, cell, printer, 0xFFFFFF);
    ASSERT_EQ(canvas.frames.size(), 1u);
    const CGciExtPen& top = canvas.frames[0].sides[0];
    EXPECT_EQ(top.kind, PlainLineKind(kLineKindLight));
    EXPECT_EQ(top.colour, printer ? 0x000000u : 0x666666u) << printer;
    EXPECT_EQ(top.width, ExtPenWidth(3, printer ? 30 : 40));
  }
  PenSpec spec;
  spec.kind = kLineKindLight;
  spec.width = 30;
  spec.colour = 0x000000;
  EXPECT_EQ(spec.DrawingColour(true), 0x000000u);
  EXPECT_EQ(spec.DrawingColour(false), 0x666666u);
  // DrawingWidth takes no printer argument, so the raised width is what it returns for either
  // device; only DrawingColour tells them apart.
  EXPECT_EQ(spec.DrawingWidth(), 40);
}

// SplitBorder cuts the border at its crossings and CellEdgeMerger joins neighbouring edges again
// where nothing separates them. Crossings at 1000 and 2000 give three edges, drawn as a single
// frame from 0 to 3000. Frames are counted after Finish, because until then a further edge could
// still extend the last one.
TEST(CellEdgeTest, CollinearEdgesWithEqualPensAreDrawnAsOne) {
  const LinePen thin{1, 0, 16};
  TableBorder border{true, 100, 0, 3000, thin, 1};
  // No pen across at the crossings: the edges continue each other.
  std::vector<BorderCrossing> quiet = {{1000, {}, 0}, {2000, {}, 0}};
  FrameCanvas canvas;
  CellEdgeMerger merger(canvas);
  for (const auto& e : SplitBorder(border, quiet)) merger.Add(e);
  merger.Finish();
  ASSERT_EQ(canvas.frames.size(), 1u);
  EXPECT_EQ(canvas.frames[0].rect, (GciRect{0, 100, 3000, 100}));
  EXPECT_EQ(canvas.frames[0].flags, 6);

  // A crossing line with a join splits the border.
  std::vector<BorderCrossing> crossed = {{1000, {2, 0, 16}, kJoinFull}};
  FrameCanvas split;
  CellEdgeMerger merger2(split);
  for (const auto& e : SplitBorder(border, crossed)) merger2.Add(e);
  merger2.Finish();
  ASSERT_EQ(split.frames.size(), 2u);
  // The two frames share the crossing point, so no gap opens at 1000.
  EXPECT_EQ(split.frames[0].rect.right, 1000);
  EXPECT_EQ(split.frames[1].rect.left, 1000);
  // Kind 7 never merges.
  TableBorder heavy{true, 100, 0, 3000, {7, 0, 16}, 1};
  FrameCanvas kept;
  CellEdgeMerger merger3(kept);
  for (const auto& e : SplitBorder(heavy, quiet)) merger3.Add(e);
  merger3.Finish();
  // With no merging, the three pieces cut at 1000 and 2000 appear one by one.
  EXPECT_EQ(kept.frames.size(), 3u);
}

// A join needs both of its sides. Top and right exist, so their corner keeps the join on both
// pens, while the left-top join is dropped from the top pen because the left side is missing.
TEST(CellEdgeTest, JoinsAreDroppedNextToAMissingSide) {
  FrameCanvas canvas;
  CKeisenCell cell;
  cell.rect = {0, 0, 100, 100};
  cell.sides[0] = {1, 0, 16};
  cell.sides[1] = {1, 0, 16};
  cell.joins[kCellCornerTopRight] = kJoinFull;
  cell.joins[kCellCornerLeftTop] = kJoinFull;  // the left side has no kind
  DrawCellEdge(canvas, cell);
  ASSERT_EQ(canvas.frames.size(), 1u);
  EXPECT_EQ(canvas.frames[0].sides[0].endJoin, kJoinFull);
  EXPECT_EQ(canvas.frames[0].sides[1].startJoin, kJoinFull);
  EXPECT_EQ(canvas.frames[0].sides[0].startJoin, kJoinNone);
}

TEST(PenSpecTest, BoxJoinsCornersToTheJoinPenAndHidesClearedSides) {
  FrameCanvas canvas;
  PenSpec spec;
  spec.kind = 7;
  spec.width = 16;
  spec.colour = 0x0000FF;
  // The first mask picks corners, here 0x1 for left-top and 0x4 for right-bottom; the second picks
  // sides, with 0x2 for the right one cleared. Unlike in DrawCellEdge, the hidden right side still
  // carries its corner's join.
  DrawPenSpecBox(canvas, spec, {0, 0, 50, 50}, 0x1 | 0x4, 0xF & ~0x2u);
  ASSERT_EQ(canvas.frames.size(), 1u);
  const auto& f = canvas.frames[0];
  EXPECT_EQ(f.sides[0].kind, 7);
  EXPECT_EQ(f.sides[1].kind, 0);  // right hidden
  EXPECT_EQ(f.sides[3].endJoin, kJoinFull);  // left-top
  EXPECT_EQ(f.sides[0].startJoin, kJoinFull);
  EXPECT_EQ(f.sides[1].endJoin, kJoinFull);  // right-bottom
  EXPECT_EQ(f.sides[2].startJoin, kJoinFull);
  EXPECT_EQ(f.sides[0].endJoin, kJoinNone);  // top-right not asked
  // Only the presence of the link is checked: the recorded pen is a copy and does not own what the
  // link points to.
  EXPECT_NE(f.sides[0].startLink, nullptr);
}

// The first two segments share one selection and the third needs another for its colour. The
// hidden fourth is skipped before its pen counts; going back to the first colour would otherwise
// make a third selection. Each selection is matched by a restore.
TEST(SegmentListTest, PensAreSelectedOnlyWhereTheyChangeAndAllRestored) {
  FrameCanvas canvas;
  std::vector<RuledSegment> list = {Horizontal(0, 1000, false, false), Horizontal(2000, 3000, false, false),
                                    Horizontal(4000, 5000, false, false), Horizontal(6000, 7000, false, false)};
  list[2].pen.colour = 0x0000FF;
  list[3].hidden = true;
  DrawSegmentList(canvas, list, IdentityMapping, false);
  EXPECT_EQ(canvas.lines.size(), 3u);
  EXPECT_EQ(canvas.selects, 2);
  EXPECT_EQ(canvas.restores, 2);
}

// A flat edge: top and bottom are both y and only the top side has a pen, so it draws as a single
// horizontal line.
CKeisenCell PendingEdge(std::int32_t from, std::int32_t to, std::int32_t y, std::int32_t run) {
  CKeisenCell e;
  e.rect = {from, y, to, y};
  e.sides[0] = {1, 0, 16};
  e.run = run;
  return e;
}

CellGroup GroupWithPending(std::int32_t run, std::int32_t position, std::vector<CKeisenCell> edges) {
  CellGroup g;
  g.run = run;
  g.position = position;
  g.pendingEdges = std::move(edges);
  return g;
}

// The two edges touch at 1000 and share height, pen and run, so on their own they would merge. A
// change in the group's run or position must still end the merged edge, which leaves two frames.
TEST(AreaRuledLinesTest, PendingEdgesMergeOnlyAcrossGroupsOfOneRunAndPosition) {
  struct Case {
    const char* what;
    std::int32_t secondRun, secondPosition;
    std::vector<GciRect> frames;
  } cases[] = {
      {"same run and position", 1, 100, {{0, 100, 2000, 100}}},
      {"another position", 1, 200, {{0, 100, 1000, 100}, {1000, 100, 2000, 100}}},
      {"another run", 2, 100, {{0, 100, 1000, 100}, {1000, 100, 2000, 100}}},
  };
  for (const auto& c : cases) {
    RuledArea area;
    area.groups.push_back(GroupWithPending(1, 100, {PendingEdge(0, 1000, 100, 1)}));
    // The edge itself lies on the first group's run: only the groups' keys differ.
    area.groups.push_back(GroupWithPending(c.secondRun, c.secondPosition, {PendingEdge(1000, 2000, 100, 1)}));
    FrameCanvas canvas;
    DrawAreaRuledLines(canvas, area, kWhite, 0, IdentityMapping, false);
    ASSERT_EQ(canvas.frames.size(), c.frames.size()) << c.what;
    for (std::size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(canvas.frames[i].rect, c.frames[i]) << c.what;
  }
}

// Among visible horizontals, top has the outermost ends, 100 and 900, and is stretched to the
// verticals at 50 and 950. Both verticals tie at 200 and 800, so both are stretched to the
// horizontals at 0 and 1000.
TEST(AreaRuledLinesTest, OutermostEndsOfBothListsReachTheOtherListsCrossings) {
  RuledArea area;
  RuledSegment top = Horizontal(100, 900, false, false);
  top.position = 0;
  RuledSegment bottom = Horizontal(300, 700, false, false);  // inside: keeps its ends
  bottom.position = 1000;
  // Were this line counted, its ends at -5000 and 5000 would be the outermost, and top would keep
  // 100 and 900.
  RuledSegment hidden = Horizontal(-5000, 5000, false, false);
  hidden.hidden = true;  // a hidden line sets no limit
  RuledSegment left;
  left.horizontal = false;
  left.position = 50;
  left.start = 200;
  left.end = 800;
  left.pen = {1, 0, 16};
  RuledSegment right = left;
  right.position = 950;
  area.horizontals = {top, bottom, hidden};
  area.verticals = {left, right};
  FrameCanvas canvas;
  DrawAreaRuledLines(canvas, area, kWhite, 0, IdentityMapping, false);
  // Horizontals come before verticals, each in list order; the comparison depends on that order
  // too.
  const std::vector<GciRect> expected = {
      {50, 0, 950, 0}, {300, 1000, 700, 1000}, {50, 0, 50, 1000}, {950, 0, 950, 1000}};
  EXPECT_EQ(canvas.lines, expected);
  // The area's own lists are left as they were.
  EXPECT_EQ(area.horizontals[0].start, 100);
}

// Kind 0 gives brush kind 16 and mixes the colour by the amount: 500 turns black into 0x808080,
// about halfway to white. Another kind moves down by one, 3 to 2, and uses the shading's own
// colour unmixed.
TEST(ShadingTest, KindZeroTintsAndOthersShiftTheKind) {
  const CGciBrush tint = ShadingBrush({0, 500, 0}, 0x000000);
  EXPECT_EQ(tint.kind, 16);
  EXPECT_EQ(tint.colour, 0x808080u);
  const CGciBrush hatch = ShadingBrush({3, 0, 0x00FF00}, 0);
  EXPECT_EQ(hatch.kind, 2);
  EXPECT_EQ(hatch.colour, 0x00FF00u);
}

}  // namespace
}  // namespace mavo::ovmavo
