/*
 * Drives the ruled-line painter with scripted rows and checks the lines and pens that reach the
 * canvas, then does the same for connectors, straight lines and frame links. A row goes in through
 * an accessor, a row context with fixed edges and a mapping to canvas points. With a collector
 * set, Draw only queues and the lines appear at Flush; without one they are drawn at once, which
 * the pen tests rely on. ConnectBorders is also called directly, on hand-made border pieces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor-control/rendering/drawn_lines.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "editor-control/rendering/view_keisen.h"

namespace mavo::ovmavo {
namespace {

// Rows of scripted ruled lines, keyed by the row's position.
class ScriptedRows final : public RuledLineAccessor {
 public:
  struct Row {
    std::vector<KeisenSegment> columns, rows;
  };
  // Fill this before a row is attached: current_ points into the vector, and growing it could move
  // the rows.
  std::vector<Row> script;
  // A row outside the script yields false and leaves nothing attached. The Read methods
  // dereference current_ unchecked, so they may be called only between a successful Attach and
  // Detach.
  bool Attach(std::int32_t row) override {
    current_ = row >= 0 && static_cast<std::size_t>(row) < script.size() ? &script[static_cast<std::size_t>(row)] : nullptr;
    return current_ != nullptr;
  }
  void Detach() override { current_ = nullptr; }
  void ReadColumnBorders(std::vector<KeisenSegment>& out) const override { out = current_->columns; }
  void ReadRowBorders(std::vector<KeisenSegment>& out) const override { out = current_->rows; }
  void ReadFilledCells(std::vector<KeisenCellFill>& out) const override { out.clear(); }

 private:
  Row* current_ = nullptr;
};

KeisenSegment Column(std::int32_t kind, std::int32_t at, std::int32_t style = 1) {
  KeisenSegment s;
  s.kind = kind;
  s.position = at;
  s.style = style;
  return s;
}
KeisenSegment RowSegment(std::int32_t kind, std::int32_t start, std::int32_t end, std::uint32_t flags = 0) {
  KeisenSegment s;
  s.kind = kind;
  s.start = start;
  s.end = end;
  s.flags = flags;
  return s;
}

// Keeps every extended pen selected into it.
class PenCanvas final : public CBmpCanvas {
 public:
  // The pens are selected for real drawing, so the canvas needs a bitmap behind it.
  PenCanvas() {
    const GciRect rect{0, 0, 200, 200};
    GciHandle bitmap = 0;
    static_cast<void>(CreateBitmap(&bitmap, &rect, 0, 24));
  }
  int SelectExtPen(const CGciExtPen* pen, int useLibrary = 1) override {
    // Copies the pen before passing it on, so the list keeps its values after the caller's pen is
    // gone.
    pens.push_back(*pen);
    return CBmpCanvas::SelectExtPen(pen, useLibrary);
  }
  std::vector<CGciExtPen> pens;
};

// The same edges serve every row: 0 to 100 is the piece above the border position and 100 to 600
// the piece below it.
RowContext RowAt(std::int32_t row) {
  RowContext c;
  c.firstEdge = 0;
  c.borderPosition = 100;
  c.secondEdge = 600;
  c.lineWidth = 20;
  c.rowPosition = row;
  return c;
}

RowMapping Down(std::int32_t top) {
  // Captures top by value, since the returned function outlives this call. Along becomes x and
  // across is added to top.
  return [top](std::int32_t along, std::int32_t across) { return GciPoint{along, top + across}; };
}

TEST(ViewKeisenTest, ASingleRowIsDrawnWhenItsStageFlushes) {
  ScriptedRows rows;
  // Kinds 1 and 2 give each column border two pieces, 0 to 100 and 100 to 600. They must come out
  // as one line from 0 to 600, not as two.
  rows.script.push_back({{Column(1, 0), Column(1, 2000), Column(2, 0), Column(2, 2000)},
                         {RowSegment(1, 0, 2000), RowSegment(2, 0, 2000)}});
  LoggedCanvas t;
  PaintSettings settings;
  CBorderCollector collector;
  CAViewKeisen keisen(&rows, t.canvas, settings);
  keisen.SetCollector(&collector);
  static_cast<void>(keisen.Draw(RowAt(0), Down(0)));
  EXPECT_EQ(t.Count("DrawExtLine"), 0u) << "each column border is one line, kept by its lower piece for the next row";
  EXPECT_FALSE(collector.Empty());
  // The lower pieces wait in case a following row continues them. No row follows here, so the
  // flush has to release them.
  collector.Flush(t.canvas, settings);
  EXPECT_TRUE(collector.Empty());
  const auto lines = t.Calls("DrawExtLine");
  ASSERT_EQ(lines.size(), 4u) << "both row borders and the two column borders";
  EXPECT_EQ(lines[2], "DrawExtLine 0 0 0 600") << "from the first edge to the second";
}

TEST(ViewKeisenTest, RowBordersMeetingWithoutABlockJoin) {
  ScriptedRows rows;
  // Both rows have two borders meeting at 1000; only the flag on the second segment of row 1
  // differs.
  rows.script.push_back({{}, {RowSegment(1, 0, 1000), RowSegment(1, 1000, 2000)}});
  rows.script.push_back({{}, {RowSegment(1, 0, 1000), RowSegment(1, 1000, 2000, KeisenSegment::kStartBlocksFirst)}});
  for (std::int32_t row : {0, 1}) {
    PenCanvas canvas;
    PaintSettings settings;
    CAViewKeisen keisen(&rows, canvas, settings);
    static_cast<void>(keisen.Draw(RowAt(row), Down(0)));
    ASSERT_EQ(canvas.pens.size(), 2u) << row;
    // Where the two run on as one line neither draws an end at the joint; a block keeps it.
    EXPECT_EQ(canvas.pens[0].endJoin, 0) << row;
    // The flag acts on the segment that carries it: the second pen's start is blocked, while the
    // first pen's end stays open in both rows.
    EXPECT_EQ(canvas.pens[1].startJoin, row == 0 ? 0 : kEndBlocked) << row;
  }
}

TEST(ViewKeisenTest, EqualPiecesOfAColumnBorderAreDrawnOnce) {
  std::vector<RowBorder> none;
  std::vector<ColumnBorder> upper(1), lower(1);
  // The pieces touch at 100 and have the same position and look, which is what lets them merge.
  upper[0].position = lower[0].position = 500;
  upper[0].start = 0;
  upper[0].end = 100;
  lower[0].start = 100;
  lower[0].end = 600;
  upper[0].look = lower[0].look = {1, 0, 20};
  ConnectBorders(none, upper, lower);
  EXPECT_TRUE(upper[0].hidden);
  EXPECT_FALSE(lower[0].hidden);
  EXPECT_EQ(lower[0].start, 0) << "the lower piece takes over the upper one's start";
  // Different looks: both stay, their facing marks cleared.
  upper[0].hidden = false;
  upper[0].look.colour = 0xFF;
  // The first call moved this start to 0 and hid the upper piece, so both are put back before the
  // second call.
  lower[0].start = 100;
  ConnectBorders(none, upper, lower);
  EXPECT_FALSE(upper[0].hidden);
  EXPECT_FALSE(upper[0].markEnd);
  EXPECT_FALSE(lower[0].markStart);
}

TEST(ViewKeisenTest, NullLinesAndPrintLikeStyles) {
  struct Case {
    bool showNull;
    bool asPrint;
    bool nullLine;
    COLORREF colour;
    std::int32_t kind;
  } cases[] = {
      {false, false, true, kWhite, 1},   // the paper's colour
      {true, false, true, 0xC0C0C0, 1},  // the null-line colour
      {false, true, false, 0, 1},        // shown as printed
      {false, false, false, 0, 3},
  };
  // The segment's own style is 3, and just the last case keeps it. Null lines and lines shown as
  // printed come out as kind 1.
  for (const Case& c : cases) {
    ScriptedRows rows;
    KeisenSegment seg = RowSegment(1, 0, 1000);
    seg.style = 3;
    seg.nullLine = c.nullLine;
    rows.script.push_back({{}, {seg}});
    PenCanvas canvas;
    PaintSettings settings;
    // Both flags are set or cleared explicitly, so the result does not hang on the defaults of
    // PaintSettings.
    if (c.showNull) settings.flags |= kShowNullKeisenLines;
    else settings.flags &= ~kShowNullKeisenLines;
    if (c.asPrint) settings.flags |= kKeisenAsPrint;
    else settings.flags &= ~kKeisenAsPrint;
    CAViewKeisen keisen(&rows, canvas, settings);
    static_cast<void>(keisen.Draw(RowAt(0), Down(0)));
    ASSERT_EQ(canvas.pens.size(), 1u);
    EXPECT_EQ(canvas.pens[0].colour, c.colour) << c.showNull << c.asPrint << c.nullLine;
    EXPECT_EQ(canvas.pens[0].kind, c.kind) << c.showNull << c.asPrint << c.nullLine;
  }
}

// ---- Drawn lines ---------------------------------------------------------------------------

TEST(DrawnLineTest, ConnectorElbows) {
  const LineStroke stroke{1, 20, 0, kWhite};
  ConnectorBend bend;
  bend.hasBend = true;
  bend.atGivenPoint = true;
  bend.point = {500, 0};  // on the top edge
  const CConnectorShape onEdge({0, 0, 1000, 1000}, 0, false, bend, stroke, {});
  EXPECT_EQ(onEdge.ElbowCount(), 1);
  // The bend at 150 splits the height of 300 into two parts of 150, and each radius is half of its
  // part, 75.
  bend.point = {500, 150};  // 300 high: the first elbow spans 150
  const CConnectorShape two({0, 0, 1000, 300}, 0, false, bend, stroke, {});
  EXPECT_EQ(two.ElbowCount(), 2);
  EXPECT_EQ(two.Radius(0), 75);
  EXPECT_EQ(two.Radius(1), 75);
  // Half of the first span would be 1000, far above the limit.
  bend.point = {500, 2000};
  const CConnectorShape tall({0, 0, 1000, 5000}, 0, false, bend, stroke, {});
  EXPECT_EQ(tall.Radius(0), 200) << "held to 200";
  // With no bend set the shape still has one elbow.
  ConnectorBend none;
  EXPECT_EQ(CConnectorShape({0, 0, 1000, 300}, 1, false, none, stroke, {}).ElbowCount(), 1);
}

TEST(DrawnLineTest, EndPointsArrowsAndLinks) {
  GciPoint a, b;
  // Direction 1 runs from the top right corner to the bottom left one; the turn below moves the
  // start on to the bottom right.
  CStraightLineShape::EndPoints({0, 0, 100, 50}, 1, false, a, b);
  EXPECT_EQ(a, (GciPoint{100, 0}));
  EXPECT_EQ(b, (GciPoint{0, 50}));
  CStraightLineShape::EndPoints({0, 0, 100, 50}, 1, true, a, b);  // turned one step
  EXPECT_EQ(a, (GciPoint{100, 50}));
  const CStraightLineShape half({0, 0}, {100, 0}, {1, 40, 0, kWhite}, {}, {false, true, 300, -1});
  EXPECT_EQ(half.ArrowLength(), 20) << "-1: half the line width";
  PaintSettings settings;
  LoggedCanvas t;
  // Link kinds such as 2 need this flag. Kind 0 draws without it, and kind 6 is refused.
  settings.displayWord &= ~kShowFrameLinks;
  EXPECT_FALSE(DrawFrameLinkLine(t.canvas, {0, 0, 100, 100}, 2, 1, 0, settings)) << "links hidden";
  EXPECT_TRUE(DrawFrameLinkLine(t.canvas, {0, 0, 100, 100}, 0, 1, 0, settings)) << "plain rules always";
  EXPECT_FALSE(DrawFrameLinkLine(t.canvas, {0, 0, 100, 100}, 6, 1, 0, settings));
  EXPECT_FALSE(DrawFrameLinkLine(t.canvas, {5, 5, 5, 5}, 0, 1, 0, settings)) << "a single point";
  settings.displayWord |= kShowFrameLinks;
  // Counted just before the call, so only polygons of this link enter the comparison.
  const std::size_t polygons = t.Count("DrawPolygon");
  EXPECT_TRUE(DrawFrameLinkLine(t.canvas, {0, 0, 100, 100}, 2, 1, 0, settings));
  EXPECT_EQ(t.Count("DrawPolygon"), polygons + 1) << "one head, at the end";
}

}  // namespace
}  // namespace mavo::ovmavo
