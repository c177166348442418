// Ruled lines drawn and erased by the make engine's operation: the grid rows
// of the lines a rectangle, its partitions and its rounded corners reach,
// the cells the lines make, and one undo step taking it all back.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/editing/keisen_operation_lines.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/rulelines/keisen_change_op.h"
#include "editor-control/rulelines/keisen_draw_op.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_polyline_op.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

constexpr std::uint16_t V0 = CKeisenGrid::kSide0;
constexpr std::uint16_t V1 = CKeisenGrid::kSide1;
constexpr std::uint16_t H2 = CKeisenGrid::kSide2;
constexpr std::uint16_t H3 = CKeisenGrid::kSide3;

// The sides set at each position of a row that has any.
using Sides = std::map<std::int32_t, std::uint16_t>;

class KeisenDrawOpTest : public EditEngineFixture {
 protected:
  void Open(const std::u16string& text) {
    Build(text);
    ASSERT_EQ(owner.log.EndStep(), 1);
    source_ = std::make_unique<CEditKeisenTextSource>(engine, nullptr);
  }
  static KeisenLocation At(std::int32_t line, std::int32_t column, std::int32_t lineHalf = 0,
                           std::int32_t columnHalf = 0) {
    KeisenLocation at;
    at.line = line;
    at.column = column;
    at.lineHalf = lineHalf;
    at.columnHalf = columnHalf;
    return at;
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
  CKeisenGrid Row(std::int32_t line) {
    CEditText text(engine);
    CEditTextKeisenCells cells(text);
    CKeisenGrid grid;
    EXPECT_EQ(grid.LoadLine(cells, line), 1);
    static_cast<void>(grid.ReadRow());  // a line without a row reads empty
    return grid;
  }
  Sides SidesOf(std::int32_t line) {
    const CKeisenGrid grid = Row(line);
    Sides out;
    for (std::int32_t x = 0; x < grid.Count(); ++x) {
      if (grid.Flags(x) & CKeisenGrid::kSides) out[x] = grid.Flags(x) & CKeisenGrid::kSides;
    }
    return out;
  }
  bool Ruled(std::int32_t line) {
    CEditText text(engine);
    return text.Lines().IsKeisenLine(line);
  }
  static Sides Run(std::int32_t first, std::int32_t last, std::uint16_t sides, Sides more = {}) {
    for (std::int32_t x = first; x <= last; ++x) more[x] |= sides;
    return more;
  }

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
  const auto hasIndent = [this](std::int32_t line) {
    CEditText text(engine);
    EXPECT_EQ(text.SetLine(line), line);
    char16_t read[8] = {};
    std::int32_t count = 0;
    return ReadParagraphRecord(*mainText(), text.GetLineStart(), 38, read, 8, count) == 1 && count > 0;
  };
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

}  // namespace
}  // namespace mavo::ovmavo
