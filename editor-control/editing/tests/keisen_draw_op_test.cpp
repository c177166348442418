// Ruled lines drawn and erased by the make engine's operation: the grid rows
// of the lines a rectangle, its partitions and its rounded corners reach,
// the cells the lines make, and one undo step taking it all back; rows made
// taller and shorter by lines inserted into and deleted from a table;
// ready-made tables drawn below the caret line.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/keisen_operation_lines.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/tests/keisen_sides.h"
#include "editor-control/rulelines/keisen_change_op.h"
#include "editor-control/rulelines/keisen_column_op.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_draw_op.h"
#include "editor-control/rulelines/keisen_piece_op.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece_store.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_polyline_op.h"
#include "editor-control/rulelines/keisen_regular_form.h"
#include "editor-control/rulelines/keisen_row_op.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

constexpr std::uint16_t V0 = CKeisenGrid::kSide0;
constexpr std::uint16_t V1 = CKeisenGrid::kSide1;
constexpr std::uint16_t H2 = CKeisenGrid::kSide2;
constexpr std::uint16_t H3 = CKeisenGrid::kSide3;

using Sides = testing::KeisenSides;

class KeisenDrawOpTest : public EditEngineFixture {
 protected:
  void Open(const std::u16string& text) {
    Build(text);
    ASSERT_EQ(owner.log.EndStep(), 1);
    source_ = std::make_unique<CEditKeisenTextSource>(engine, nullptr);
  }
  static KeisenLocation At(std::int32_t line, std::int32_t column, std::int32_t lineHalf = 0,
                           std::int32_t columnHalf = 0) {
    return testing::KeisenAt(line, column, lineHalf, columnHalf);
  }
  // Start, partitions and end through the make engine, then its operation.
  int Draw(const KeisenLocation& a, const KeisenLocation& b, const std::vector<KeisenLocation>& partitions = {},
           int mode = CKeisenEngine::kModeDraw, int round = 0) {
    CKeisenMakeEngine maker;
    maker.Initialize(a);
    maker.SetExecutionMode(mode);
    maker.SetRoundCorner(round);
    EXPECT_EQ(maker.SetStart(a, 0, 0, 0, 1), 1);
    for (const KeisenLocation& p : partitions) EXPECT_EQ(maker.AddPartition(p), 1);
    EXPECT_EQ(maker.SetEnd(b, 0, 0, 0, 0), 1);
    CKeisenDrawOp op;
    const int done = op.Execute(source_.get(), &maker);
    error_ = op.GetError();
    return done;
  }
  // A line change from a to b through the make engine, set up as the test asks.
  template <typename Setup>
  int Change(const KeisenLocation& a, const KeisenLocation& b, Setup setup, std::int32_t arrow = 0) {
    CKeisenMakeEngine maker;
    maker.Initialize(a);
    maker.SwitchOperation(CKeisenEngine::kChangeLines);
    setup(maker);
    EXPECT_EQ(maker.SetStart(a, 0, arrow, 0, 1), 1);
    EXPECT_EQ(maker.SetEnd(b, 0, 0, 0, 0), 1);
    CKeisenChangeOp op;
    const int done = op.Execute(source_.get(), &maker);
    error_ = op.GetError();
    return done;
  }
  std::uint16_t StyleAt(std::int32_t line, std::int32_t x, int side) { return Row(line).StyleOf(x, side).style; }
  CKeisenGrid Row(std::int32_t line) { return testing::KeisenRowOf(engine, line); }
  Sides SidesOf(std::int32_t line) { return testing::KeisenSidesOf(engine, line); }
  bool Ruled(std::int32_t line) {
    CEditText text(engine);
    return text.Lines().IsKeisenLine(line);
  }

  static Sides Run(std::int32_t first, std::int32_t last, std::uint16_t sides, Sides more = {}) {
    return testing::SideRun(first, last, sides, std::move(more));
  }
  // A box over columns 1 to 5 (x 3 to 11) between boundaries: its top, a line it crosses, its bottom.
  static Sides BoundaryTop() { return Run(3, 10, H3); }
  static Sides Crossed() { return Sides{{3, V0 | V1}, {11, V0 | V1}}; }
  static Sides BoundaryBottom() { return Run(3, 10, H3, {{3, V0 | V1}, {11, V0 | V1}}); }

  std::unique_ptr<CEditKeisenTextSource> source_;
  std::int32_t error_ = 0;
};

TEST_F(KeisenDrawOpTest, ARectangleLaysItsEdgesIntoTheRowsOfItsLinesAndOneUndoTakesItBack) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  const std::u16string before = Text();
  // Columns 1 to 5 of lines 0 to 2: x 3 to 11, grid rows 0 to 4.
  ASSERT_EQ(Draw(At(0, 1), At(2, 5)), 1) << error_;
  EXPECT_EQ(SidesOf(0), Run(3, 10, H2, {{3, V1}, {11, V1}}));
  EXPECT_EQ(SidesOf(1), (Sides{{3, V0 | V1}, {11, V0 | V1}}));
  EXPECT_EQ(SidesOf(2), Run(3, 10, H2, {{3, V0}, {11, V0}}));
  EXPECT_TRUE(SidesOf(3).empty());
  EXPECT_TRUE(Ruled(0) && Ruled(1) && Ruled(2)) << "the lines got their cells";
  EXPECT_FALSE(Ruled(3));
  EXPECT_NE(Text(), before);
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), before) << "rows, tags and refitted text all go";
}

TEST_F(KeisenDrawOpTest, StraightLinesPartitionsAndDivisionsTakeTheirPlaces) {
  struct Case {
    const char* name;
    KeisenLocation start, end;
    std::vector<KeisenLocation> partitions;
    std::vector<Sides> rows;  // lines 0..2
  };
  const Case cases[] = {
      {"one line: one horizontal", At(1, 1), At(1, 4), {}, {{}, Run(3, 8, H2), {}}},
      {"one column: one vertical", At(0, 2), At(2, 2), {}, {{{5, V1}}, {{5, V0 | V1}}, {{5, V0}}}},
      {"a lower-boundary line", At(0, 1, 1), At(0, 3, 1), {}, {Run(3, 6, H3), {}, {}}},
      {"a partition inside: both lines",
       At(0, 1),
       At(2, 5),
       {At(1, 3)},
       {Run(3, 10, H2, {{3, V1}, {7, V1}, {11, V1}}), Run(3, 10, H2, {{3, V0 | V1}, {7, V0 | V1}, {11, V0 | V1}}),
        Run(3, 10, H2, {{3, V0}, {7, V0}, {11, V0}})}},
      {"a partition on the top edge: the vertical only",
       At(0, 1),
       At(2, 5),
       {At(0, 3)},
       {Run(3, 10, H2, {{3, V1}, {7, V1}, {11, V1}}), {{3, V0 | V1}, {7, V0 | V1}, {11, V0 | V1}},
        Run(3, 10, H2, {{3, V0}, {7, V0}, {11, V0}})}},
      {"a partition outside: nothing more",
       At(0, 1),
       At(2, 5),
       {At(1, 8)},
       {Run(3, 10, H2, {{3, V1}, {11, V1}}), {{3, V0 | V1}, {11, V0 | V1}}, Run(3, 10, H2, {{3, V0}, {11, V0}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
    ASSERT_EQ(Draw(c.start, c.end, c.partitions), 1) << error_;
    for (std::int32_t line = 0; line < 3; ++line) EXPECT_EQ(SidesOf(line), c.rows[static_cast<std::size_t>(line)]) << line;
  }
}

TEST_F(KeisenDrawOpTest, EqualDivisionsOfTheEngineDrawFullLinesAcrossTheBox) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  CKeisenMakeEngine maker;
  maker.Initialize(At(0, 1));
  // Two parts each way: a horizontal on line 1 (on the left edge) and a
  // vertical at column 3 (on the top edge), each from edge to edge.
  maker.SetDivisionType(false, 1);
  maker.SetDivisionType(true, 1);
  ASSERT_EQ(maker.SetStart(At(0, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(maker.SetEnd(At(2, 5), 0, 0, 0, 0), 1);
  CKeisenDrawOp op;
  ASSERT_EQ(op.Execute(source_.get(), &maker), 1) << op.GetError();
  EXPECT_EQ(SidesOf(0), Run(3, 10, H2, {{3, V1}, {7, V1}, {11, V1}}));
  EXPECT_EQ(SidesOf(1), Run(3, 10, H2, {{3, V0 | V1}, {7, V0 | V1}, {11, V0 | V1}}));
  EXPECT_EQ(SidesOf(2), Run(3, 10, H2, {{3, V0}, {7, V0}, {11, V0}}));
}

TEST_F(KeisenDrawOpTest, ALineDrawnThroughAnIndentedLineTakesItsIndentRecordAway) {
  Insert(u"abcdef\nghijkl\nmnopqr\nstu");
  const char16_t indent[] = {0, 4, 0, 4, 0};
  std::int32_t delta = 0;
  // The later paragraph first, so that the earlier one's position holds.
  ASSERT_EQ(SetParagraphRecord(*mainText(), 14, 38, 5, indent, nullptr, delta), 1);
  ASSERT_EQ(SetParagraphRecord(*mainText(), 7, 38, 5, indent, nullptr, delta), 1);
  ASSERT_NO_FATAL_FAILURE(Open(u""));
  const auto hasIndent = [this](std::int32_t line) { return testing::HasIndentRecord(engine, *mainText(), line); };
  ASSERT_TRUE(hasIndent(1));
  ASSERT_TRUE(hasIndent(2));
  ASSERT_EQ(Draw(At(1, 1), At(1, 4)), 1) << error_;
  EXPECT_TRUE(Ruled(1));
  EXPECT_FALSE(hasIndent(1)) << "the ruled line lost its indent";
  EXPECT_TRUE(hasIndent(2)) << "the line below keeps its own";
}

TEST_F(KeisenDrawOpTest, ARoundedFreeRectangleTurnsEachCornerTowardsItsInside) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 5), {}, CKeisenEngine::kModeDraw, 1), 1) << error_;
  const CKeisenGrid top = Row(0);
  const CKeisenGrid bottom = Row(2);
  // x 3 is the left edge, 10 the last position of the horizontal line.
  EXPECT_EQ(top.GetCornerBits(3, CKeisenGrid::kCentre, nullptr, false), 0x8) << "top left turns down";
  EXPECT_EQ(top.GetCornerBits(10, CKeisenGrid::kCentre, nullptr, false), 0x2) << "top right turns down";
  EXPECT_EQ(bottom.GetCornerBits(3, CKeisenGrid::kCentre, nullptr, false), 0x4) << "bottom left turns up";
  EXPECT_EQ(bottom.GetCornerBits(10, CKeisenGrid::kCentre, nullptr, false), 0x1) << "bottom right turns up";
  for (const std::int32_t x : {4, 5, 9}) {
    EXPECT_EQ(top.GetCornerBits(x, CKeisenGrid::kCentre, nullptr, false), 0) << x;
  }
}

TEST_F(KeisenDrawOpTest, ErasingARectangleTakesItsLinesAndLeavesLinesWithoutRows) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 5), {At(1, 3)}), 1) << error_;
  ASSERT_EQ(owner.log.EndStep(), 1);
  // Erasing the outer rectangle leaves the partition lines inside it.
  ASSERT_EQ(Draw(At(0, 1), At(2, 5), {}, CKeisenEngine::kModeErase), 1) << error_;
  EXPECT_EQ(SidesOf(0), (Sides{{7, V1}}));
  EXPECT_EQ(SidesOf(1), Run(3, 10, H2, {{7, V0 | V1}}));
  EXPECT_EQ(SidesOf(2), (Sides{{7, V0}}));
  ASSERT_EQ(owner.log.EndStep(), 1);
  // Erasing the cross as well leaves no line: the rows go.
  ASSERT_EQ(Draw(At(1, 1), At(1, 5), {}, CKeisenEngine::kModeErase), 1) << error_;
  ASSERT_EQ(Draw(At(0, 3), At(2, 3), {}, CKeisenEngine::kModeErase), 1) << error_;
  for (std::int32_t line = 0; line < 3; ++line) {
    EXPECT_TRUE(SidesOf(line).empty()) << line;
    EXPECT_FALSE(Ruled(line)) << line;
  }
}

TEST_F(KeisenDrawOpTest, APolylineLaysItsLegsAndRefusesADiagonalOne) {
  struct Case {
    const char* name;
    std::vector<KeisenLocation> through;  // after the start, up to the end
    int done;
    std::vector<Sides> rows;
  };
  const Case cases[] = {
      {"along line 0, then down column 5", {At(0, 5), At(2, 5)}, 1,
       {Run(3, 10, H2, {{11, V1}}), {{11, V0 | V1}}, {{11, V0}}}},
      {"straight to a point off the start's line and column", {At(2, 5)}, 0, {{}, {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
    CKeisenMakeEngine maker;
    maker.Initialize(At(0, 1));
    maker.SwitchOperation(CKeisenEngine::kPolyline);
    ASSERT_EQ(maker.SetStart(At(0, 1), 0, 0, 0, 1), 1);
    for (const KeisenLocation& at : c.through) ASSERT_EQ(maker.SetCurrent(at, false), 1);
    ASSERT_EQ(maker.SetEnd(c.through.back(), 0, 0, 0, 0), 1);
    CKeisenPolylineOp op;
    EXPECT_EQ(op.Execute(source_.get(), &maker), c.done);
    EXPECT_EQ(op.GetError(), c.done ? 0 : 1);
    for (std::int32_t line = 0; line < 3; ++line) EXPECT_EQ(SidesOf(line), c.rows[static_cast<std::size_t>(line)]) << line;
  }
}

// ---- changing and erasing existing lines ------------------------------------------------------

TEST_F(KeisenDrawOpTest, AChangeInsideTheRangeStopsAtItsEdgesAndOneOfWholeLinesFollowsThem) {
  struct Case {
    const char* name;
    std::int32_t range;
    std::vector<std::int32_t> topStyle3;  // positions of the top edge restyled
    bool leftEdge;                         // the left edge restyled over its height
  };
  const Case cases[] = {
      {"range 2: only inside", 2, {3, 4, 5, 6}, false},
      {"range 1: the whole lines that touch it", 1, {3, 4, 5, 6, 7, 8, 9, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
    ASSERT_EQ(Draw(At(0, 1), At(2, 5)), 1) << error_;
    ASSERT_EQ(owner.log.EndStep(), 1);
    // Columns 0 to 3 of line 0: x 1 to 7 on the top edge's row.
    ASSERT_EQ(Change(At(0, 0), At(0, 3),
                     [&](CKeisenMakeEngine& m) {
                       m.SetChangeRange(c.range);
                       m.SetLineStyle(3);
                     }),
              1)
        << error_;
    for (std::int32_t x = 3; x <= 10; ++x) {
      const bool restyled = std::find(c.topStyle3.begin(), c.topStyle3.end(), x) != c.topStyle3.end();
      EXPECT_EQ(StyleAt(0, x, 2), restyled ? 3 : 1) << x;
    }
    EXPECT_EQ(StyleAt(1, 3, 0), c.leftEdge ? 3 : 1);
    EXPECT_EQ(StyleAt(2, 3, 0), c.leftEdge ? 3 : 1);
    EXPECT_EQ(StyleAt(1, 11, 0), 1) << "the right edge does not touch the range";
    EXPECT_EQ(SidesOf(0), Run(3, 10, H2, {{3, V1}, {11, V1}})) << "no line came or went";
  }
}

TEST_F(KeisenDrawOpTest, SwitchingACornerTwiceRestoresIt) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 5)), 1) << error_;
  const auto corner = [&] { return Row(0).GetCornerBits(3, CKeisenGrid::kCentre, nullptr, false); };
  ASSERT_EQ(corner(), 0);
  // A start with its arrow flag switches the corner at the start.
  ASSERT_EQ(Change(At(0, 1), At(0, 2), [](CKeisenMakeEngine&) {}, 1), 1) << error_;
  EXPECT_EQ(corner(), 0x8) << "the top edge turns down into the left edge";
  ASSERT_EQ(Change(At(0, 1), At(0, 2), [](CKeisenMakeEngine&) {}, 1), 1) << error_;
  EXPECT_EQ(corner(), 0);
  EXPECT_EQ(SidesOf(0), Run(3, 10, H2, {{3, V1}, {11, V1}}));
}

TEST_F(KeisenDrawOpTest, ErasingARoundedBoxLeavesNoCornerAndNoRow) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 5), {}, CKeisenEngine::kModeDraw, 1), 1) << error_;
  // A line continuing the top edge to the left keeps its own end.
  ASSERT_EQ(Draw(At(0, 0), At(0, 1)), 1) << error_;
  ASSERT_EQ(Change(At(0, 1), At(2, 5),
                   [](CKeisenMakeEngine& m) {
                     m.SetChangeRange(2);
                     m.SetExecutionMode(CKeisenEngine::kModeErase);
                   }),
            1)
      << error_;
  EXPECT_EQ(SidesOf(0), Run(1, 2, H2));
  for (const std::int32_t x : {1, 2}) EXPECT_EQ(Row(0).GetCornerBits(x, CKeisenGrid::kCentre, nullptr, false), 0) << x;
  for (const std::int32_t line : {1, 2}) {
    EXPECT_TRUE(SidesOf(line).empty()) << line;
    EXPECT_FALSE(Ruled(line)) << "the row without lines went: " << line;
  }
  EXPECT_TRUE(Ruled(0));
}

TEST_F(KeisenDrawOpTest, ADirectEraseFromLineZeroTakesItsTopRow) {
  struct Case {
    const char* name;
    std::int32_t firstLine;
    bool topKept;
  };
  for (const Case& c : {Case{"from line 0", 0, false}, Case{"from line 1", 1, true}}) {
    SCOPED_TRACE(c.name);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
    ASSERT_EQ(Draw(At(0, 1), At(2, 5)), 1) << error_;
    std::unique_ptr<KeisenOperationText> area = source_->OpenText(0, 0);
    ASSERT_NE(area, nullptr);
    CKeisenChangeOp op;
    ASSERT_EQ(op.EraseRectangle(*area, c.firstLine, 3, 2, 11), 1) << op.GetError();
    // Row P0 is left alone unless it is the text's first row.
    EXPECT_EQ(SidesOf(0), c.topKept ? Run(3, 10, H2, {{3, V1}, {11, V1}}) : Sides{});
    EXPECT_TRUE(SidesOf(1).empty());
    EXPECT_TRUE(SidesOf(2).empty());
  }
}

TEST_F(KeisenDrawOpTest, ADirectEraseResetsTheAttributesOfTheCellsInsideIt) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 5)), 1) << error_;
  // The cell between the box's sides on line 1, with a fill pattern, a colour and bold and italic on its tag.
  CEditText text(engine);
  CEditTextKeisenCells cells(text);
  ASSERT_GE(cells.CellCount(1), 2);
  const std::int32_t tag = cells.CellTag(1, 1);
  CharAttr record;
  ASSERT_TRUE(mainText()->GetCharAttr(tag, record));
  record.pattern = 3;
  record.charColor = 0xFF;
  record.decoColor = 0xFF00;
  record.flags |= 0x14000000;
  ASSERT_EQ(mainText()->WriteCharAttrs(tag, 1, &record), 1);
  std::unique_ptr<KeisenOperationText> area = source_->OpenText(0, 0);
  ASSERT_NE(area, nullptr);
  CKeisenChangeOp op;
  // Inside the box's sides on line 1: no line is in the way, the cell stays.
  ASSERT_EQ(op.EraseRectangle(*area, 1, 4, 1, 10), 1) << op.GetError();
  ASSERT_EQ(cells.CellTag(1, 1), tag);
  ASSERT_TRUE(mainText()->GetCharAttr(tag, record));
  EXPECT_EQ(record.pattern, 0xFF);
  EXPECT_EQ(record.charColor, 0xFFFFFFFFu);
  EXPECT_EQ(record.decoColor, 0xFFFFFFFFu);
  EXPECT_EQ(record.flags & 0x3C000000u, 0u);
  EXPECT_EQ(SidesOf(1), (Sides{{3, V0 | V1}, {11, V0 | V1}}));
}

TEST_F(KeisenDrawOpTest, AChainKeepsOneSegmentPerLegAndSkipsCoincidingPoints) {
  const auto chain = [](std::initializer_list<KeisenLocation> points) {
    std::vector<KeisenStyledPoint> list;
    for (const KeisenLocation& p : points) list.push_back(KeisenStyledPoint{p, 0, 1, 0});
    return list;
  };
  CKeisenPolylineOp twice;
  // Along line 0 and back over the same leg, with a point repeated.
  ASSERT_EQ(twice.BuildChain(chain({At(0, 1), At(0, 1), At(0, 5), At(0, 1), At(0, 5)})), 1) << twice.GetError();
  EXPECT_EQ(twice.Horizontals().Segments().size(), 1u);
  EXPECT_TRUE(twice.Verticals().Empty());
  CKeisenPolylineOp still;
  ASSERT_EQ(still.BuildChain(chain({At(1, 2), At(1, 2)})), 1) << "coinciding points do not fail";
  EXPECT_TRUE(still.Horizontals().Empty() && still.Verticals().Empty());
  CKeisenPolylineOp one;
  EXPECT_EQ(one.BuildChain(chain({At(1, 2)})), 0);
  EXPECT_EQ(one.GetError(), 1);
}


// ---- rows made taller and shorter ----------------------------------------------------------

TEST_F(KeisenDrawOpTest, ABoundaryDraggedDownInsertsLinesContinuingTheVerticalsAndSitsLower) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu\nvwx\nyz"));
  ASSERT_EQ(Draw(At(0, 1, 1), At(2, 5, 1)), 1) << error_;
  ASSERT_EQ(SidesOf(2), BoundaryBottom());
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::u16string before = Text();
  CKeisenRowOp op;

  ASSERT_EQ(op.DragRows(source_.get(), At(2, 3, 1), At(4, 3, 1), 0, 0), 1) << op.GetError();
  EXPECT_EQ(SidesOf(0), BoundaryTop());
  EXPECT_EQ(SidesOf(1), Crossed());
  EXPECT_EQ(SidesOf(2), Crossed()) << "the boundary left the dragged line";
  EXPECT_EQ(SidesOf(3), Crossed());
  EXPECT_EQ(SidesOf(4), BoundaryBottom()) << "two lines lower";
  EXPECT_TRUE(Ruled(3) && Ruled(4));
  EXPECT_FALSE(Ruled(5));
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(5), 5);
  std::u16string moved(3, u'\0');
  ASSERT_EQ(text.ReadUnits(text.GetLineStart(), 3, moved.data()), 3);
  EXPECT_EQ(moved, u"stu") << "the text below moved down by the inserted lines";
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), before) << "one undo step takes the lines back";
}

TEST_F(KeisenDrawOpTest, ACentreLineDraggedDownStaysAndTheNewLinesCarryOnlyVerticals) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu\nvwx"));
  // A box with a partition: a centre horizontal on line 1.
  ASSERT_EQ(Draw(At(0, 1), At(2, 5), {At(1, 3)}), 1) << error_;
  const Sides middle = SidesOf(1);
  ASSERT_EQ(middle, Run(3, 10, H2, {{3, V0 | V1}, {7, V0 | V1}, {11, V0 | V1}}));
  const Sides last = SidesOf(2);
  CKeisenRowOp op;
  ASSERT_EQ(op.DragRows(source_.get(), At(1, 3), At(3, 3), 0, 0), 1) << op.GetError();
  EXPECT_EQ(SidesOf(1), middle) << "the dragged line stays";
  const Sides carried{{3, V0 | V1}, {7, V0 | V1}, {11, V0 | V1}};
  EXPECT_EQ(SidesOf(2), carried);
  EXPECT_EQ(SidesOf(3), carried);
  EXPECT_EQ(SidesOf(4), last) << "the box's bottom two lines lower";
}

TEST_F(KeisenDrawOpTest, DeletingRowsAtABoundaryKeepsTheLastDeletedBoundaryOnTheLineAbove) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu\nvwx"));
  ASSERT_EQ(Draw(At(0, 1, 1), At(3, 5, 1)), 1) << error_;
  // Dragged up from the box's bottom (below line 3) to below line 1: lines 2 and 3 go.
  CKeisenRowOp op;
  ASSERT_EQ(op.DragRows(source_.get(), At(3, 3, 1), At(1, 3, 1), 0, 0), 1) << op.GetError();
  EXPECT_EQ(SidesOf(0), BoundaryTop());
  EXPECT_EQ(SidesOf(1), BoundaryBottom()) << "the bottom edge now closes line 1";
  EXPECT_FALSE(Ruled(2));
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(2), 2);
  std::u16string next(3, u'\0');
  ASSERT_EQ(text.ReadUnits(text.GetLineStart(), 3, next.data()), 3);
  EXPECT_EQ(next, u"vwx");
}

TEST_F(KeisenDrawOpTest, DirectRowsFollowLinesInsertedAndDeletedInsideATable) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu\nvwx"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 5)), 1) << error_;

  const Sides top = SidesOf(0);
  const Sides bottom = SidesOf(2);
  CKeisenRowOp insert;
  ASSERT_EQ(insert.InsertRows(source_.get(), 1, false, 2, 0, 0), 1) << insert.GetError();
  EXPECT_EQ(SidesOf(0), top);
  for (std::int32_t line : {1, 2, 3}) EXPECT_EQ(SidesOf(line), Crossed()) << line;
  EXPECT_EQ(SidesOf(4), bottom);
  CKeisenRowOp remove;
  ASSERT_EQ(remove.DeleteRows(source_.get(), 2, false, 2, 0, 0), 1) << remove.GetError();
  EXPECT_EQ(SidesOf(1), Crossed());
  EXPECT_EQ(SidesOf(2), bottom) << "the table is back to three lines";
  EXPECT_FALSE(Ruled(3));
}

TEST_F(KeisenDrawOpTest, NewRowsTakeTheAlignmentsOfTheCellsAboveThem) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 7)), 1) << error_;
  ASSERT_EQ(Draw(At(0, 4), At(2, 4)), 1) << error_;
  CEditText text(engine);
  CEditTextKeisenCells cells(text);
  CKeisenTags tags(mainText());
  const auto values = [&](std::int32_t line) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> out;
    for (std::int32_t i = 0; i < cells.CellCount(line); ++i) {
      const std::int32_t tag = cells.CellTag(line, i);
      out.emplace_back(tags.GetValue1(tag), tags.GetValue3(tag));
    }
    return out;
  };
  // Line 1's cells: each gets an alignment of its own.
  const std::int32_t count = cells.CellCount(1);
  ASSERT_EQ(count, 4) << "left of the box, its two columns, right of it";
  for (std::int32_t i = 0; i < count; ++i) {
    ASSERT_TRUE(tags.SetValue3(cells.CellTag(1, i), static_cast<std::uint16_t>(i + 1)));
  }
  ASSERT_EQ(owner.log.EndStep(), 1);
  const Sides bottom = SidesOf(2);
  const auto above = values(1);
  const std::u16string before = Text();

  CKeisenRowOp insert;
  ASSERT_EQ(insert.InsertRows(source_.get(), 1, false, 2, 0, 0), 1) << insert.GetError();
  for (std::int32_t line : {2, 3}) {
    EXPECT_EQ(values(line), above) << "line " << line << " has line 1's cells with their alignments";
    for (std::int32_t i = 0; i < cells.CellCount(line); ++i) {
      KeisenTagInfo info;
      ASSERT_TRUE(tags.ReadTag(cells.CellTag(line, i), info));
      EXPECT_EQ(info.flags, 0) << "line " << line << " cell " << i;
      EXPECT_EQ(cells.CellEnd(line, i), cells.CellStart(line, i)) << "an empty cell on line " << line;
    }
  }
  EXPECT_EQ(SidesOf(2), SidesOf(3));
  EXPECT_EQ(values(1), above) << "line 1 is unchanged";
  EXPECT_EQ(SidesOf(4), bottom) << "the box's bottom two lines lower";
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), before) << "one undo step takes the new rows back";
}

// An engine host that finds a column change's range through the text source.
class ColumnRangeHost final : public KeisenEngineHost {
 public:
  explicit ColumnRangeHost(KeisenOperationTextSource* source) : source_(source) {}
  void SetStatusFlag(std::uint32_t) override {}
  void ClearStatusFlag(std::uint32_t) override {}
  void FireKeisenStatusChanged(std::int32_t, std::int32_t) override {}
  void FireGuidance(std::int32_t) override {}
  void FireLock(bool, bool) override {}
  void FireWaitGuidance(std::int32_t) override {}
  std::int32_t InputSubMode() override { return 0; }
  bool HasEditCaret() override { return true; }
  void BeginDocumentOperation() override {}
  void EndDocumentOperation() override {}
  void UpdateMousePointer() override {}
  void Beep() override {}
  void TellSheetsKeisenEditing(bool) override {}
  std::int32_t CheckLocation(const KeisenLocation&) override { return 0; }
  void FireModifyGuidance(std::int32_t direction, std::int32_t size) override { guidance.emplace_back(direction, size); }
  bool HostAnswersQuery14() override { return false; }
  bool ComputeColumnRange(CKeisenModifyEngine& engine, const KeisenLocation& start, KeisenLocation& first,
                          KeisenLocation& second, std::int32_t& error) override {
    CKeisenColumnOp op;
    if (op.GetColumnRange(source_, engine, start, first, second)) return true;
    error = op.GetError();
    return false;
  }
  std::int32_t PageOfLine(std::uint32_t, std::int32_t) override { return -1; }
  int FindPieceEnd(const KeisenLocation& at, std::int32_t typeMask, std::int32_t from,
                   KeisenFoundPiece& out) override {
    CKeisenPieceOp op;
    return op.FindEnd(source_, at, typeMask, from, out);
  }

  // Each guidance the engine gave: direction and size.
  std::vector<std::pair<std::int32_t, std::int32_t>> guidance;

 private:
  KeisenOperationTextSource* source_;
};

TEST_F(KeisenDrawOpTest, AWidenedColumnTakesTheRoundedCornersOfItsLineAlong) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu"));
  ASSERT_EQ(Draw(At(0, 1), At(2, 5), {}, CKeisenEngine::kModeDraw, 1), 1) << error_;
  ASSERT_EQ(Row(0).GetCornerBits(10, CKeisenGrid::kCentre, nullptr, false), 0x2);
  // The box's right edge (x 11) moved two columns right.
  ColumnRangeHost host(source_.get());
  CKeisenModifyEngine modifier;
  modifier.Initialize(&host, At(1, 5));
  modifier.SwitchOperation(CKeisenEngine::kColumns);
  ASSERT_EQ(modifier.SetStart(At(1, 5), 0, 0, 0, 1), 1) << modifier.GetErrorCode();
  ASSERT_EQ(modifier.SetEnd(At(1, 6), 0, 0, 0, 0), 1) << modifier.GetErrorCode();
  CKeisenColumnOp op;
  ASSERT_EQ(op.Execute(source_.get(), &modifier), 1) << op.GetError();
  EXPECT_EQ(SidesOf(1), (Sides{{3, V0 | V1}, {15, V0 | V1}}));
  const CKeisenGrid top = Row(0);
  const CKeisenGrid bottom = Row(2);
  EXPECT_EQ(top.GetCornerBits(3, CKeisenGrid::kCentre, nullptr, false), 0x8) << "the left corner stays";
  EXPECT_EQ(top.GetCornerBits(14, CKeisenGrid::kCentre, nullptr, false), 0x2) << "top right at the line's new end";
  EXPECT_EQ(bottom.GetCornerBits(14, CKeisenGrid::kCentre, nullptr, false), 0x1) << "bottom right";
  for (const std::int32_t x : {10, 11, 12, 13}) {
    EXPECT_EQ(top.GetCornerBits(x, CKeisenGrid::kCentre, nullptr, false), 0) << x;
    EXPECT_EQ(bottom.GetCornerBits(x, CKeisenGrid::kCentre, nullptr, false), 0) << x;
  }
}

TEST_F(KeisenDrawOpTest, RowsAndColumnsOfAFramesTableRunningOnUnplacedAreLeftAlone) {
  // A table over every line of a frame's text whose last two lines the
  // frame could not place: its rows there are not touched.
  struct Case {
    const char* name;
    std::int32_t areaKind;
    std::int32_t lastPlaced;  // -1: as laid out
    bool refused;
  } cases[] = {
      {"a frame's cells running on unplaced", AreaRef::kFrameText, 2, true},
      {"a frame with all lines placed", AreaRef::kFrameText, -1, false},
      {"a body column", AreaRef::kBodyColumn, 2, false},
  };
  const auto open = [&](const Case& c) {
    DropEngine();
    host.areaKind = c.areaKind;
    Open(u"abcdef\nghijkl\nmnopqr\nstu\nvwx");
    EXPECT_EQ(Draw(At(0, 1), At(4, 5)), 1) << error_;
    EXPECT_EQ(owner.log.EndStep(), 1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(open(c));
    std::u16string before = Text();
    if (c.lastPlaced >= 0) flow->SetLastPlacedLine(c.lastPlaced);
    CKeisenRowOp rows;
    EXPECT_EQ(rows.InsertRows(source_.get(), 3, true, 1, 0, 0), c.refused ? 0 : 1) << rows.GetError();
    if (c.refused) {
      EXPECT_EQ(rows.GetError(), CKeisenRowOp::kUnplacedCells);
      EXPECT_EQ(Text(), before) << "no line went in";
    } else {
      EXPECT_NE(Text(), before);
    }
    // A row above the last placed line may still change.
    ASSERT_NO_FATAL_FAILURE(open(c));
    before = Text();
    if (c.lastPlaced >= 0) flow->SetLastPlacedLine(c.lastPlaced);
    CKeisenRowOp above;
    EXPECT_EQ(above.InsertRows(source_.get(), 0, true, 1, 0, 0), 1) << above.GetError();
    EXPECT_NE(Text(), before);

    ASSERT_NO_FATAL_FAILURE(open(c));
    before = Text();
    ColumnRangeHost columnHost(source_.get());
    CKeisenModifyEngine modifier;
    modifier.Initialize(&columnHost, At(1, 5));
    modifier.SwitchOperation(CKeisenEngine::kColumns);
    ASSERT_EQ(modifier.SetStart(At(1, 5), 0, 0, 0, 1), 1) << modifier.GetErrorCode();
    ASSERT_EQ(modifier.SetEnd(At(1, 6), 0, 0, 0, 0), 1) << modifier.GetErrorCode();
    if (c.lastPlaced >= 0) flow->SetLastPlacedLine(c.lastPlaced);
    CKeisenColumnOp columns;
    EXPECT_EQ(columns.Execute(source_.get(), &modifier), c.refused ? 0 : 1) << columns.GetError();
    if (c.refused) {
      EXPECT_EQ(columns.GetError(), CKeisenColumnOp::kUnplacedCells);
      EXPECT_EQ(Text(), before) << "no column moved";
    } else {
      EXPECT_EQ(SidesOf(1), (Sides{{3, V0 | V1}, {15, V0 | V1}}));
    }
  }
}

// The cells of a line as the tags in its text give them: (first, end) each.
std::vector<std::pair<std::int32_t, std::int32_t>> CellsOf(CEditPublic* engine, CTextStore* store, std::int32_t line) {
  CEditText text(engine);
  CKeisenTags tags(store);
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  if (text.SetLine(line) != line) return out;
  const std::int32_t end = text.GetLineStart() + text.GetLineLength();
  for (std::int32_t p = text.GetLineStart(); p < end; ++p) {
    if (!tags.IsTagAt(p)) continue;
    out.emplace_back(tags.GetValue1(p), tags.GetValue2(p));
    p += std::max(tags.GetTagLength(p), 1) - 1;
  }
  return out;
}

// The cell that covers x.
std::pair<std::int32_t, std::int32_t> CellAround(const std::vector<std::pair<std::int32_t, std::int32_t>>& cells,
                                                 std::int32_t x) {
  for (const auto& cell : cells) {
    if (cell.first <= x && x <= cell.second) return cell;
  }
  return {-1, -1};
}

// A box over columns 1 to 8 (x 3 to 17) between the lower boundaries of
// lines 0 and 2, a line along line 1's lower boundary, and a vertical at
// column 4 (x 9) between those two boundaries: a segment of line 1.
// A side may not leave its half of a column: dragged past the row's start
// a side on a column's middle stops at the first middle (x 1), one on a
// second half at the first second half (x 2), never on the row's start
// (x 0) or the other half; the range the drag asks for says so first.
TEST_F(KeisenDrawOpTest, ALineDraggedPastTheRowsStartStopsOnTheFirstPlaceOfItsHalf) {
  const struct {
    std::int32_t half;
    std::int32_t side;
    std::int32_t stop;
  } cases[] = {{0, 3, 1}, {1, 4, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.half);
    DropEngine();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdefghi\njklmnopqr\nstuvwxyz\nend"));
    ASSERT_EQ(Draw(At(0, 1, 1, c.half), At(2, 8, 1, c.half)), 1) << error_;
    ASSERT_EQ(owner.log.EndStep(), 1);
    CKeisenCommands commands{&owner};
    commands.SetTextSource(source_.get());
    const Sides drawn = SidesOf(1);
    ASSERT_EQ(drawn.count(c.side), 1U) << ::testing::PrintToString(drawn);
    KeisenLocation first;
    KeisenLocation second;
    ASSERT_EQ(commands.QueryColumnExtent(At(1, 1, 0, c.half), first, second, false), 1) << commands.LastError();
    EXPECT_EQ(CKeisenPoint::Of(first).x, c.stop) << ::testing::PrintToString(first.column);
    // Dropped on the row's start.
    ASSERT_EQ(commands.DragColumn(At(1, 1, 0, c.half), At(1, 0, 0, -1), false, false), 1) << commands.LastError();
    for (std::int32_t line = 0; line < 3; ++line) {
      const Sides now = SidesOf(line);
      ASSERT_FALSE(now.empty()) << line;
      EXPECT_EQ(now.begin()->first, c.stop) << line << ::testing::PrintToString(now);
    }
  }
}

class KeisenSegmentTest : public KeisenDrawOpTest {
 protected:
  void SetUp() override {
    KeisenDrawOpTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Open(u"abcdefghi\njklmnopqr\nstuvwxyz\nABCDEFGH\nend"));
    ASSERT_EQ(Draw(At(0, 1, 1), At(2, 8, 1)), 1) << error_;
    ASSERT_EQ(Draw(At(1, 1, 1), At(1, 8, 1)), 1) << error_;
    ASSERT_EQ(Draw(At(0, 4, 1), At(1, 4, 1)), 1) << error_;
    ASSERT_EQ(owner.log.EndStep(), 1);
    commands_.SetTextSource(source_.get());
  }
  static Sides Line1(std::int32_t x) { return Run(3, 16, H3, {{3, V0 | V1}, {x, V0 | V1}, {17, V0 | V1}}); }
  static Sides Line2() { return Run(3, 16, H3, {{3, V0 | V1}, {17, V0 | V1}}); }

  CKeisenCommands commands_{&owner};
};

TEST_F(KeisenSegmentTest, ADraggedSegmentMovesOnlyBetweenTheHorizontalsThatBoundIt) {
  ASSERT_EQ(SidesOf(0), Run(3, 16, H3));
  ASSERT_EQ(SidesOf(1), Line1(9));
  ASSERT_EQ(SidesOf(2), Line2());
  ASSERT_LT(CellAround(CellsOf(engine, mainText(), 1), 6).second, 9);
  const auto line2Cell = CellAround(CellsOf(engine, mainText(), 2), 9);
  ASSERT_LT(line2Cell.first, 9);
  ASSERT_GT(line2Cell.second, 13);
  const std::u16string before = Text();
  // Free lines ending on the vertical: one on line 1 that goes with it, one
  // on line 2 below the segment that stays.
  auto* pieces = dynamic_cast<CKeisenManager*>(owner.model.GetKeisenStore());
  ASSERT_NE(pieces, nullptr);
  ASSERT_NE(pieces->EnsureStore(), nullptr);
  CEditText lines(engine);
  ASSERT_EQ(lines.SetLine(1), 1);
  const std::int32_t line1 = lines.GetLineStart();
  ASSERT_EQ(lines.SetLine(2), 2);
  const std::int32_t line2 = lines.GetLineStart();
  const auto freeLine = [&](std::int32_t p0, std::int32_t x0, std::int32_t p1, std::int32_t x1) {
    CKeisenPiece piece;
    piece.store = mainText()->Number();
    piece.start = {p0, KeisenPoint::kCentre, x0};
    piece.end = {p1, KeisenPoint::kCentre, x1};
    std::int32_t at = 0;
    EXPECT_EQ(pieces->Store()->FindInsertIndex(at, piece), 1);
    EXPECT_EQ(pieces->InsertPiece(at, piece), 1);
  };
  freeLine(line1 + 1, 5, line1 + 2, 9);
  freeLine(line2 + 1, 5, line2 + 2, 9);
  ASSERT_EQ(owner.log.EndStep(), 1);
  const auto xs = [&](std::int32_t i) {
    CKeisenPiece piece;
    EXPECT_EQ(pieces->GetPiece(i, piece), 1);
    return std::pair{piece.start.x, piece.end.x};
  };

  // From line 1's centre to column 6 (x 13), as the pointer drags it.
  ASSERT_EQ(commands_.DragColumn(At(1, 4), At(1, 6), false, true), 1) << commands_.LastError();
  EXPECT_EQ(SidesOf(0), Run(3, 16, H3)) << "the horizontal it hangs from stays";
  EXPECT_EQ(SidesOf(1), Line1(13));
  EXPECT_EQ(SidesOf(2), Line2()) << "below the horizontal nothing moved";
  const auto cells = CellsOf(engine, mainText(), 1);
  const auto left = CellAround(cells, 6);
  EXPECT_GT(left.second, 9) << "the left cell widened with the line";
  EXPECT_LT(left.second, 13);
  EXPECT_GT(CellAround(cells, 15).first, 13) << "the right cell starts after it";
  EXPECT_EQ(CellAround(CellsOf(engine, mainText(), 2), 9), line2Cell);
  EXPECT_EQ(xs(0), (std::pair{5, 13})) << "the free line's end went with the segment";
  EXPECT_EQ(xs(1), (std::pair{5, 9})) << "below the segment it stayed";

  // Dragged back in another step; each undo takes one drag back.
  ASSERT_EQ(commands_.DragColumn(At(1, 6), At(1, 4), false, true), 1) << commands_.LastError();
  EXPECT_EQ(SidesOf(1), Line1(9));
  EXPECT_EQ(xs(0), (std::pair{5, 9}));
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(SidesOf(1), Line1(13));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(xs(0), (std::pair{5, 9})) << "undone with the drag";

  // A drag that ends on its start moves nothing and fails nothing.
  EXPECT_EQ(commands_.DragColumn(At(1, 4), At(1, 4), false, true), 1);
  EXPECT_EQ(Text(), before);
}

// A segment dragged onto the line before it, or to the column after that
// line, closes the cell between them: the cell goes with its text ("nopq")
// and the cell after the segment takes its room; one undo brings both back.
// A column further the cell keeps a column and its text.
TEST_F(KeisenSegmentTest, ASegmentDraggedOntoTheLineBeforeItTakesTheCellBetween) {
  const std::u16string before = Text();
  using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;
  ASSERT_EQ(CellsOf(engine, mainText(), 1), (Cells{{0, 2}, {4, 8}, {10, 16}, {18, 20}}));
  ASSERT_NE(before.find(u"nopq"), std::u16string::npos);
  const struct {
    std::int32_t column;
    std::int32_t x;
    Cells cells;
    bool keepsText;
  } cases[] = {
      {1, 3, {{0, 2}, {4, 16}, {18, 20}}, false},
      {2, 5, {{0, 2}, {6, 16}, {18, 20}}, false},
      {3, 7, {{0, 2}, {4, 6}, {8, 16}, {18, 20}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    ASSERT_EQ(commands_.DragColumn(At(1, 4), At(1, c.column), false, true), 1) << commands_.LastError();
    EXPECT_EQ(SidesOf(1), Line1(c.x));
    EXPECT_EQ(SidesOf(2), Line2());
    EXPECT_EQ(CellsOf(engine, mainText(), 1), c.cells);
    EXPECT_EQ(Text().find(u"nopq") != std::u16string::npos, c.keepsText);
    ASSERT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(owner.log.Undo(), 1);
    EXPECT_EQ(Text(), before);
    // The live control lays the text out again after an undo.
    std::int32_t next = 0;
    ASSERT_EQ(flow->GetComposer()->FormatLines(0, -1, next), 1);
  }
}

TEST_F(KeisenSegmentTest, ADraggedSegmentStopsAtTheBoxAndACopyLeavesTheLineWhereItWas) {
  // Past the box's right edge: the segment goes no further than it (x 17).
  ASSERT_EQ(commands_.DragColumn(At(1, 4), At(1, 9), false, true), 1) << commands_.LastError();
  Sides line1 = SidesOf(1);
  for (const auto& [x, sides] : line1) EXPECT_LE(x, 17) << "nothing right of the box";
  EXPECT_FALSE(line1.count(9) && (line1.at(9) & (V0 | V1))) << "the segment left column 4";
  EXPECT_EQ(SidesOf(2), Line2());
  ASSERT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(SidesOf(1), Line1(9));

  // With the option a copy goes to column 6 and the line stays at column 4.
  const std::size_t cells = CellsOf(engine, mainText(), 1).size();
  ASSERT_EQ(commands_.DragColumn(At(1, 4), At(1, 6), true, true), 1) << commands_.LastError();
  EXPECT_EQ(SidesOf(1), Run(3, 16, H3, {{3, V0 | V1}, {9, V0 | V1}, {13, V0 | V1}, {17, V0 | V1}}));
  EXPECT_EQ(SidesOf(2), Line2());
  EXPECT_EQ(CellsOf(engine, mainText(), 1).size(), cells + 1) << "the copy makes a cell of its own";
}

// A column change tells the host the columns it spans as the columns'
// guidance (direction 2), and 0 when it ends and when it is reset.
TEST_F(KeisenSegmentTest, AColumnChangeGuidesByColumnsAndEndsAtZero) {
  ColumnRangeHost columnHost(source_.get());
  CKeisenModifyEngine modifier;
  modifier.Initialize(&columnHost, At(1, 4));
  modifier.SwitchOperation(CKeisenEngine::kColumns);
  ASSERT_EQ(modifier.SetStart(At(1, 4), 0, 0, 0, 1), 1) << modifier.GetErrorCode();
  ASSERT_EQ(modifier.SetCurrent(At(1, 6), false), 1);
  EXPECT_EQ(modifier.ChangeWidth(), 3);
  ASSERT_EQ(modifier.SetEnd(At(1, 6), 0, 0, 0, 0), 1) << modifier.GetErrorCode();
  modifier.ResetAll();
  using Guidance = std::vector<std::pair<std::int32_t, std::int32_t>>;
  EXPECT_EQ(columnHost.guidance, (Guidance{{2, 1}, {2, 3}, {2, 0}, {2, 0}}));
}

TEST_F(KeisenSegmentTest, TheColumnExtentOfAVerticalIsWhereItMayGoAndOffTheLinesThePointItself) {
  KeisenLocation first;
  KeisenLocation second;
  // The vertical at column 4 as a segment: line 1's rows, between the box's sides.
  ASSERT_EQ(commands_.QueryColumnExtent(At(1, 4), first, second, true), 1) << commands_.LastError();
  EXPECT_EQ(first.line, 1);
  EXPECT_EQ(second.line, 1);
  EXPECT_GE(first.column, 1) << "not past the box's left side";
  EXPECT_LT(first.column, 4);
  EXPECT_GT(second.column, 4);
  EXPECT_LE(second.column, 8) << "not past the box's right side";
  // As a column boundary it spans the block of the table's lines.
  ASSERT_EQ(commands_.QueryColumnExtent(At(1, 4), first, second, false), 1) << commands_.LastError();
  EXPECT_EQ(first.line, 0);
  EXPECT_EQ(second.line, 2);
  EXPECT_LT(first.column, 4);
  EXPECT_GT(second.column, 4);
  // Inside the box at column 6 no vertical stands: there is nothing to drag.
  for (const bool segment : {false, true}) {
    ASSERT_EQ(commands_.QueryColumnExtent(At(2, 6), first, second, segment), 1) << commands_.LastError();
    EXPECT_TRUE(first.IsSame(At(2, 6)) && second.IsSame(At(2, 6))) << segment;
  }
  // Off the table: refused with error 8.
  EXPECT_EQ(commands_.QueryColumnExtent(At(4, 1), first, second, true), 0);
  EXPECT_EQ(commands_.LastError(), CKeisenColumnOp::kNotOnRuledLine);
  // The part keeps the error of every direct entry that failed.
  EXPECT_EQ(commands_.DeleteRows(0, 0, 40, false, 1), 0);
  EXPECT_EQ(commands_.LastError(), CKeisenRowOp::kBeyondText);
}


TEST_F(KeisenDrawOpTest, TheDragExtentRunsOverPlainLinesAndADragOnItsOwnPlaceDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu\nvwx"));
  ASSERT_EQ(Draw(At(1, 1), At(3, 5)), 1) << error_;
  std::int32_t top = -1;
  std::int32_t bottom = -1;
  CKeisenRowOp query;
  // The plain lines above and below the table are passed over: a drag may
  // reach the text's first line and run on past its end.
  ASSERT_EQ(query.QueryDragExtent(source_.get(), At(2, 3), top, bottom, 0, 0), 1) << query.GetError();
  EXPECT_EQ(top, 0) << "from line 0's centre";
  EXPECT_EQ(bottom, 0x7FFFFFFF) << "no bottom";
  CKeisenRowOp plain;
  EXPECT_EQ(plain.QueryDragExtent(source_.get(), At(4, 1), top, bottom, 0, 0), 0);
  EXPECT_EQ(plain.GetError(), 5);

  const std::u16string before = Text();
  CKeisenRowOp still;
  EXPECT_EQ(still.DragRows(source_.get(), At(3, 1), At(3, 4), 0, 0), 1);
  EXPECT_EQ(Text(), before);
  CKeisenRowOp beyond;
  EXPECT_EQ(beyond.DeleteRows(source_.get(), 40, false, 1, 0, 0), 0);
  EXPECT_EQ(beyond.GetError(), 11);
}

// A piece needs both ends within the columns of the text's lines (error 10),
// lines that may carry ruled lines (6: not a page-style border), and a
// brace some length (14); rows are not deleted over a page-style border
// (13). Each refusal leaves the text and the pieces as they were.
TEST_F(KeisenDrawOpTest, PiecesAndRowsAreRefusedWhereTheirLinesCannotTakeThem) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr\nstu\nvwx"));
  CEditText lines(engine);
  ASSERT_EQ(lines.SetLine(4), 4);
  std::int32_t units = 0;
  ASSERT_EQ(lines.InsertPageControl(CPageControlTags::kPageStyleBreak, 0, 0, nullptr, 0, units), 1);
  ASSERT_EQ(owner.log.EndStep(), 1);
  std::int32_t next = 0;
  ASSERT_EQ(flow->GetComposer()->FormatLines(0, -1, next), 1);  // the border line laid out as one
  ASSERT_TRUE(lines.Lines().IsPageStyleBorder(4));
  auto* pieces = dynamic_cast<CKeisenManager*>(owner.model.GetKeisenStore());
  ASSERT_NE(pieces, nullptr);
  const auto piece = [&](int operation, const KeisenLocation& a, const KeisenLocation& b) {
    CKeisenMakeEngine maker;
    maker.Initialize(a);
    maker.SwitchOperation(operation);
    EXPECT_EQ(maker.SetStart(a, 0, 0, 0, 1), 1);
    EXPECT_EQ(maker.SetEnd(b, 0, 0, 0, 0), 1);
    CKeisenPieceOp op;
    const int done = op.Execute(source_.get(), &maker);
    error_ = op.GetError();
    return done;
  };
  const std::u16string before = Text();
  const struct {
    const char* name;
    int operation;
    KeisenLocation from, to;
    std::int32_t error;
  } cases[] = {
      {"a line past the columns", CKeisenEngine::kLinePiece, At(1, 2), At(2, 400), CKeisenPieceOp::kOutsideText},
      {"a line to the border", CKeisenEngine::kLinePiece, At(1, 2), At(4, 3), CKeisenOperation::kLineMayNotCarry},
      {"a brace from the border", CKeisenEngine::kBrace, At(4, 2), At(0, 2), CKeisenOperation::kLineMayNotCarry},
      {"a standing brace within one line", CKeisenEngine::kBrace, At(2, 3), At(2, 3, 1), CKeisenPieceOp::kBraceOnOneRow},
      {"a lying brace within one column", CKeisenEngine::kBrace, At(2, 3), At(2, 3, 0, 1),
       CKeisenPieceOp::kBraceOnOneRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(piece(c.operation, c.from, c.to), 0);
    EXPECT_EQ(error_, c.error);
    EXPECT_EQ(pieces->GetPieceCount(), 0);
    EXPECT_EQ(Text(), before);
  }
  // The same places within the text draw.
  EXPECT_EQ(piece(CKeisenEngine::kBrace, At(0, 2), At(3, 2)), 1) << error_;
  EXPECT_EQ(pieces->GetPieceCount(), 1);

  ASSERT_EQ(Draw(At(0, 1), At(3, 5)), 1) << error_;
  ASSERT_EQ(owner.log.EndStep(), 1);
  const std::u16string table = Text();
  CKeisenRowOp rows;
  EXPECT_EQ(rows.DeleteRows(source_.get(), 3, false, 2, 0, 0), 0);
  EXPECT_EQ(rows.GetError(), CKeisenRowOp::kSpecialLine);
  EXPECT_EQ(Text(), table);
}

TEST_F(KeisenDrawOpTest, ATableRunningToTheTextsEndHasNoBottom) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr"));
  ASSERT_EQ(Draw(At(1, 1), At(2, 5)), 1) << error_;
  std::int32_t top = -1;
  std::int32_t bottom = -1;
  CKeisenRowOp query;
  ASSERT_EQ(query.QueryDragExtent(source_.get(), At(1, 3), top, bottom, 0, 0), 1) << query.GetError();
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 0x7FFFFFFF);
}

// ---- ready-made tables -----------------------------------------------------------------------

TEST_F(KeisenDrawOpTest, ARegularFormDividesTheRowAmongItsColumnsAndBands) {
  struct Case {
    const char* name;
    std::int32_t form, lines, columns;
    bool configured;
    std::int32_t width, height, bodyRows, bodyColumns, headingRows, headingColumns, sumRows, sumColumns;
  };
  // A row of 40 positions: (40 - 2) / 2 / columns character columns a column.
  const Case cases[] = {
      {"form 1", 1, 3, 2, true, 18, 3, 3, 2, 0, 0, 0, 0},
      {"form 2: a heading column", 2, 3, 2, true, 18, 3, 3, 1, 0, 9, 0, 0},
      {"form 4: heading row and column", 4, 3, 2, true, 18, 3, 2, 1, 1, 9, 0, 0},
      {"form 6: sum row and column", 6, 3, 2, true, 18, 3, 2, 1, 0, 0, 1, 9},
      {"form 7 with two lines: no body rows", 7, 2, 4, true, 16, 2, 0, 2, 1, 4, 1, 4},
      {"form 0: empty", 0, 3, 2, true, 0, 0, 0, 0, 0, 0, 0, 0},
      {"form 9: empty", 9, 3, 2, true, 0, 0, 0, 0, 0, 0, 0, 0},
      {"no columns", 1, 3, 0, false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"fewer columns than none", 1, 3, -2, false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"form 7 with one line: the bands overlap", 7, 1, 4, false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"negative lines", 1, -1, 2, false, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKeisenRegularForm t;
    EXPECT_EQ(t.Configure(c.form, c.lines, c.columns, 0xFF, 40), c.configured);
    EXPECT_EQ(t.GetWidth(), c.width);
    EXPECT_EQ(t.GetHeight(), c.height);
    EXPECT_EQ(t.bodyRows, c.bodyRows);
    EXPECT_EQ(t.bodyColumns, c.bodyColumns);
    EXPECT_EQ(t.headingRows.size, c.headingRows);
    EXPECT_EQ(t.headingColumns.size, c.headingColumns);
    EXPECT_EQ(t.sumRows.size, c.sumRows);
    EXPECT_EQ(t.sumColumns.size, c.sumColumns);
  }
}

TEST_F(KeisenDrawOpTest, AFormOneTableHangsBelowTheCaretLineWithItsInnerLines) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abc\ndef\nghi\njkl\nmno"));
  const std::int32_t cw = (Row(0).Count() - 2) / 2 / 2;
  ASSERT_GT(cw, 1);
  const std::u16string before = Text();
  CKeisenDrawOp op;
  // On the lower half of line 0: the top edge is that same boundary.
  ASSERT_EQ(op.DrawRegularForm(source_.get(), 1, 3, 2, 0, At(0, 2, 1)), 1) << op.GetError();
  const std::int32_t right = 4 * cw + 1;
  const Sides edge = Run(1, right - 1, H3);
  EXPECT_EQ(SidesOf(0), edge) << "the top edge only";
  const Sides row = Run(1, right - 1, H3, {{1, V0 | V1}, {2 * cw + 1, V0 | V1}, {right, V0 | V1}});
  for (std::int32_t line : {1, 2, 3}) EXPECT_EQ(SidesOf(line), row) << "two inner horizontals and the bottom, one inner vertical";
  EXPECT_TRUE(SidesOf(4).empty());
  EXPECT_EQ(StyleAt(0, 1, 3), 1);
  ASSERT_EQ(owner.log.EndStep(), 1);

  CKeisenDrawOp again;
  EXPECT_EQ(again.DrawRegularForm(source_.get(), 1, 2, 2, 0, At(1, 0)), 0) << "a ruled caret line";
  EXPECT_EQ(again.GetError(), 0);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), before);
  for (std::int32_t form : {0, 9}) {
    CKeisenDrawOp empty;
    EXPECT_EQ(empty.DrawRegularForm(source_.get(), form, 3, 2, 0, At(0, 0)), 0) << form;
    EXPECT_EQ(empty.GetError(), 0);
  }
  CKeisenDrawOp none;
  EXPECT_EQ(none.DrawRegularForm(source_.get(), 1, 3, 0, 0, At(0, 0)), 0) << "no columns: nothing, no division";
  EXPECT_EQ(Text(), before);
}

TEST_F(KeisenDrawOpTest, AFormSevenTableOfTwoLinesHasSeparatorsAndNoInnerHorizontal) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abc\ndef\nghi\njkl"));
  const std::int32_t cw = (Row(0).Count() - 2) / 2 / 4;
  ASSERT_GT(cw, 1);
  CKeisenDrawOp op;
  ASSERT_EQ(op.DrawRegularForm(source_.get(), 7, 2, 4, 0, At(0, 0)), 1) << op.GetError();
  // Heading column, one inner vertical, sum column, the edges; the heading
  // and sum separators share the boundary below line 1.
  const std::int32_t right = 8 * cw + 1;
  const Sides verticals{{1, V0 | V1}, {2 * cw + 1, V0 | V1}, {4 * cw + 1, V0 | V1}, {6 * cw + 1, V0 | V1}, {right, V0 | V1}};
  EXPECT_EQ(SidesOf(0), Run(1, right - 1, H3));
  EXPECT_EQ(SidesOf(1), Run(1, right - 1, H3, verticals));
  EXPECT_EQ(SidesOf(2), Run(1, right - 1, H3, verticals));
  EXPECT_TRUE(SidesOf(3).empty());
  EXPECT_EQ(StyleAt(1, 2, 3), 3) << "a separator";
  EXPECT_EQ(StyleAt(2, 2, 3), 1) << "the bottom edge";
  EXPECT_EQ(StyleAt(1, 2 * cw + 1, 0), 3);
  EXPECT_EQ(StyleAt(1, 4 * cw + 1, 0), 1) << "the inner vertical";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The text of each cell of a row line, without the unit 10 that closes it.
std::vector<std::u16string> CellTexts(CEditPublic* engine, std::int32_t line) {
  CEditText text(engine);
  CEditTextKeisenCells cells(text);
  std::vector<std::u16string> out;
  for (std::int32_t c = 0; c < cells.CellCount(line); ++c) {
    const std::int32_t from = cells.CellStart(line, c);
    const std::int32_t to = cells.CellEnd(line, c);
    std::u16string units(static_cast<std::size_t>(std::max(to - from, 0)), u'\0');
    if (!units.empty()) {
      EXPECT_EQ(text.ReadUnits(from, static_cast<std::int32_t>(units.size()), units.data()), to - from);
    }
    std::erase(units, u'\n');
    out.push_back(units);
  }
  return out;
}

TEST_F(KeisenDrawOpTest, LinesDrawnOneAfterAnotherOnOneTableKeepEveryRowOnItsLineWithItsText) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdefgh\nijklmnop\nqrstuvwx\nend"));
  const std::u16string before = Text();
  using Texts = std::vector<std::u16string>;
  struct Step {
    std::int32_t column;  // a vertical from line 0 to line 2
    Sides top, middle, bottom;
    Texts row0, row1, row2;  // what each row's cells hold afterwards
  };
  // A vertical takes the full-width column it stands on: the two
  // half-width letters there go, the rest stays on its own line.
  const Step steps[] = {
      {1, Sides{{3, V1}}, Sides{{3, V0 | V1}}, Sides{{3, V0}}, {u"ab", u"efgh"}, {u"ij", u"mnop"}, {u"qr", u"uvwx"}},
      {4, Sides{{3, V1}, {9, V1}}, Sides{{3, V0 | V1}, {9, V0 | V1}}, Sides{{3, V0}, {9, V0}},
       {u"ab", u"efgh", u""}, {u"ij", u"mnop", u""}, {u"qr", u"uvwx", u""}},
      {7, Sides{{3, V1}, {9, V1}, {15, V1}}, Sides{{3, V0 | V1}, {9, V0 | V1}, {15, V0 | V1}},
       Sides{{3, V0}, {9, V0}, {15, V0}}, {u"ab", u"efgh", u"", u""}, {u"ij", u"mnop", u"", u""},
       {u"qr", u"uvwx", u"", u""}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.column);
    ASSERT_EQ(Draw(At(0, step.column), At(2, step.column)), 1) << error_;
    ASSERT_EQ(owner.log.EndStep(), 1);
    EXPECT_EQ(SidesOf(0), step.top);
    EXPECT_EQ(SidesOf(1), step.middle);
    EXPECT_EQ(SidesOf(2), step.bottom);
    EXPECT_TRUE(SidesOf(3).empty()) << "no row went down";
    EXPECT_EQ(CellTexts(engine, 0), step.row0);
    EXPECT_EQ(CellTexts(engine, 1), step.row1);
    EXPECT_EQ(CellTexts(engine, 2), step.row2);
    EXPECT_FALSE(Ruled(3));
    EXPECT_EQ(Text().substr(Text().size() - 4), u"\x0e" u"end") << "the line after the table is the text's last";
    CEditText text(engine);
    for (std::int32_t line = 1; line <= 3; ++line) {
      EXPECT_EQ(text.GetParagraphFirstLine(line), line) << "a row line ends its paragraph: line " << line;
    }
  }
  for (int i = 0; i < 3; ++i) ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), before);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A part whose text cannot be had for want of memory.
class OutOfMemorySource : public KeisenOperationTextSource {
 public:
  explicit OutOfMemorySource(KeisenOperationTextSource& real) : real_(real) {}
  std::unique_ptr<KeisenOperationText> OpenText(std::uint32_t, std::int32_t) override { throw std::bad_alloc(); }
  KeisenAreaFacts AreaOf(std::uint32_t part, std::int32_t line) override { return real_.AreaOf(part, line); }

 private:
  KeisenOperationTextSource& real_;
};

// Memory running out while an operation runs is the engine's error 4 (the
// result 0x0101000A a macro sees); nothing of the drawing reaches the text.
TEST_F(KeisenDrawOpTest, MemoryRunningOutInAnOperationIsTheEnginesErrorFour) {
  ASSERT_NO_FATAL_FAILURE(Open(u"abcdef\nghijkl\nmnopqr"));
  const std::u16string before = Text();
  OutOfMemorySource failing(*source_);
  CKeisenCommands commands(nullptr);
  commands.SetTextSource(&failing);
  CKeisenMakeEngine maker;
  maker.Initialize(At(0, 1));
  ASSERT_EQ(maker.SetStart(At(0, 1), 0, 0, 0, 1), 1);
  ASSERT_EQ(maker.SetEnd(At(2, 5), 0, 0, 0, 0), 1);
  EXPECT_EQ(commands.RunEngineOperation(maker), 0);
  EXPECT_EQ(maker.GetErrorCode(), CKeisenEngine::kErrorMemory);
  EXPECT_EQ(commands.LastError(), CKeisenEngine::kErrorMemory);
  EXPECT_EQ(KeisenErrorResult(maker.GetErrorCode()), 0x0101000A);
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(Ruled(0));
}

}  // namespace
}  // namespace mavo::ovmavo
