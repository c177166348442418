// A text line's ruled-line row: its record in the paragraph, its flag rules,
// rounded corners, runs and the present-position answers.

#include "editor-control/rulelines/keisen_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_window_cache.h"

namespace mavo::ovmavo {
namespace {

// Differs from kRed in each of its three fields, so a test that mixes up two lines' styles, or two
// fields of one style, fails.
constexpr KeisenStyle kThin{1, 0, 0};
constexpr KeisenStyle kRed{2, 0xFF, 1};

// Each test gets a fresh owner and an empty main store. Rows are values that hold their own flags
// and styles, so a test can build several rows over the same line, and nothing reaches the
// paragraph until WriteRowRaw.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextWindowCache();
    ASSERT_TRUE(owner.table.CreateInitialStores());
    // A failed assertion here leaves SetUp early; the test body is then skipped, so no test runs
    // with main still null, while TearDown still runs.
    ASSERT_TRUE(owner.table.GetStore(0, main));
  }
  void TearDown() override { DeleteTextWindowCache(); }
  // A row of count positions over the main text's first line, not stored.
  CKeisenGrid RowOf(std::int32_t count) {
    CKeisenGrid grid;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns a grid.
    EXPECT_EQ(grid.PrepareRow(main, 0, count), 1);
    return grid;
  }

  // Outlives TearDown: the fixture's members are destroyed after the text window cache has been
  // deleted.
  testing::TestOwner owner;
  CTextStore* main = nullptr;
};

// Follows one row through memory, the stored units and attributes, and back. There is one unit and
// one attribute per position, so a six-position row makes a record of six units: the flag word is
// the unit, the styles and colours are in the attribute.
TEST_F(GridTest, TheRowIsTheParagraphsRecordOfFlagWordsAndPositionRecords) {
  ASSERT_EQ(main->InsertUnitsDefault(0, 3, u"abc"), 3);
  CKeisenGrid row;
  ASSERT_EQ(row.PrepareRow(main, 0, 6), 1);
  // The 3 is a mask of both vertical halves, side 0 and side 1, so both take the red style. With
  // the room bit, position 2 holds 0x3 | 0x20 until the boundary run adds 0x8.
  row.SetVerticalAt(2, 3, kRed, CKeisenGrid::kRoomTwo);
  // Both ends of the run are included: 0x8 lands on positions 1, 2 and 3.
  row.SetHorizontalRun(1, 3, CKeisenGrid::kBoundary, kThin, 0);
  std::int32_t delta = 0;
  ASSERT_EQ(row.WriteRowRaw(delta), 1);
  EXPECT_GE(delta, 6) << "the record's units went in before the text";

  std::vector<char16_t> units(6);
  std::vector<CharAttr> attrs(6);
  ASSERT_EQ(GetParagraphText(*main, 0, units.data(), attrs.data(), 6), 6);
  EXPECT_EQ(units, (std::vector<char16_t>{0, 0x8, 0x3 | 0x8 | 0x20, 0x8, 0, 0}));
  std::uint8_t bytes[kCharAttrSize];
  EncodeCharAttr(attrs[2], bytes);
  // Side 2 is not set: its style reads back as the record's unset value, 1.
  const std::uint8_t expected[kCharAttrSize] = {2, 0, 2, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The layout goes by side: four 16-bit styles (2, 2, 1, 1), then one byte per side for the third
  // field (1, 1, 0, 0), and from byte 24 a 32-bit value per side, 0xFF for the two red halves.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + kCharAttrSize),
            std::vector<std::uint8_t>(expected, expected + kCharAttrSize));

  CKeisenGrid back;
  ASSERT_EQ(back.PrepareRow(main, 0, 6), 1);
  ASSERT_EQ(back.ReadRow(), 1);
  EXPECT_EQ(back.Flags(2), 0x3 | 0x8 | 0x20);
  EXPECT_EQ(back.StyleOf(2, 1), kRed);

  // The record holds six positions, so a row prepared for eight must not take it: ReadRow gives 0
  // and the row stays without lines.
  CKeisenGrid longer;
  ASSERT_EQ(longer.PrepareRow(main, 0, 8), 1);
  EXPECT_EQ(longer.ReadRow(), 0) << "a row stored for another line length";
  EXPECT_FALSE(longer.HasLines());
}

// The cells between a row's lines: a boundary line parts no cells, so a row
// with nothing else is one cell across; only a row without positions gives
// the single empty cell.
TEST_F(GridTest, CellsLieBetweenVerticalsAndCentreLinesAndARowWithoutPositionsHasTheEmptyOne) {
  using Spans = std::vector<std::pair<int, int>>;
  const struct {
    const char* name;
    std::int32_t count;
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
    void (*draw)(CKeisenGrid&);
    Spans cells;
  } cases[] = {
      {"no positions", 0, [](CKeisenGrid&) {}, {{0, 0}}},
      {"no lines", 12, [](CKeisenGrid&) {}, {{0, 12}}},
      {"a boundary line only", 12,
       [](CKeisenGrid& g) { g.SetHorizontalRun(1, 5, CKeisenGrid::kBoundary, kThin, 0); }, {{0, 12}}},
      {"verticals at 3 and 9", 12,
       [](CKeisenGrid& g) {
         // A vertical uses up its own position: the cell before it ends at 2 and the next starts
         // at 4. The last cell ends at the count, 12, not at the last position, 11. After the
         // centre run in the next case, the cell starts at 8, two past the run's last position.
         g.SetVerticalAt(3, 3, kThin, CKeisenGrid::kRoomOne);
         g.SetVerticalAt(9, 3, kThin, CKeisenGrid::kRoomOne);
       },
       {{0, 2}, {4, 8}, {10, 12}}},
      {"a centre line over 3 to 6", 12,
       [](CKeisenGrid& g) { g.SetHorizontalRun(3, 6, CKeisenGrid::kCentre, kThin, CKeisenGrid::kRoomOne); },
       {{0, 2}, {8, 12}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKeisenGrid row;
    ASSERT_EQ(row.PrepareRow(main, 0, c.count), 1);
    c.draw(row);
    CKeisenCellArray cells;
    row.ComputeCells(cells);
    Spans got;
    for (std::int32_t i = 0; i < cells.Count(); ++i) got.emplace_back(cells[i].first, cells[i].end);
    EXPECT_EQ(got, c.cells);
  }
}

// A corner joins a horizontal line to one vertical half. When the other half is added the line
// runs straight through, so the corner must go from all three places that show it: the corner
// bits, the corner byte and the mark in the flag word.
TEST_F(GridTest, AVerticalHalfThroughARoundedCornerClearsIt) {
  CKeisenGrid row = RowOf(8);
  row.SetHorizontalRun(2, 4, CKeisenGrid::kCentre, kThin, 0);
  // Only the lower half, side 1, meets the centre line here, which is what allows corner 8 on the
  // left.
  row.SetVerticalAt(2, 2, kThin, 0);
  ASSERT_EQ(row.SetCornerBits(2, CKeisenGrid::kCentre, 8, nullptr), 1);
  EXPECT_EQ(row.GetCornerBits(2, CKeisenGrid::kCentre, nullptr, true), 8);
  EXPECT_EQ(row.Flags(2) & CKeisenGrid::kCentreLeftCorner, CKeisenGrid::kCentreLeftCorner);
  row.SetVerticalAt(2, 1, kThin, 0);
  EXPECT_EQ(row.GetCornerBits(2, CKeisenGrid::kCentre, nullptr, false), 0);
  EXPECT_EQ(row.CornerByte(2, 0), 0);
  EXPECT_EQ(row.Flags(2) & CKeisenGrid::kCornerMarks, 0);
}

// Room belongs to the vertical halves and the centre line. Clearing side 0 when it stands alone
// drops the room; clearing side 1 while side 0 remains keeps it. A boundary line takes no room, so
// clearing it leaves the room bits as they were.
TEST_F(GridTest, RoomBitsGoWithTheLastLineThatTakesRoom) {
  const struct {
    const char* name;
    std::uint16_t before;
    std::uint16_t clear;
    std::uint16_t room;
  } cases[] = {
      {"the last vertical half", CKeisenGrid::kSide0 | CKeisenGrid::kRoomOne, CKeisenGrid::kSide0, 0},
      {"the centre line", CKeisenGrid::kSide2 | CKeisenGrid::kRoomOne, CKeisenGrid::kSide2, 0},
      {"one of two halves", CKeisenGrid::kSide0 | CKeisenGrid::kSide1 | CKeisenGrid::kRoomOne, CKeisenGrid::kSide1,
       CKeisenGrid::kRoomOne},
      {"the boundary line alone", CKeisenGrid::kSide3 | CKeisenGrid::kRoomOne, CKeisenGrid::kSide3,
       CKeisenGrid::kRoomOne},
  };
  for (const auto& c : cases) {
    CKeisenGrid row = RowOf(4);
    // The flags are put in directly because SetLineBit does not take over the room passed with a
    // boundary line, so it would not give the last case's starting state.
    row.SetFlagsForTests(1, c.before);
    row.ClearLineBit(1, c.clear, false);
    EXPECT_EQ(row.Flags(1) & CKeisenGrid::kRoom, c.room) << c.name;
    EXPECT_EQ(row.Flags(1) & c.clear, 0) << c.name;
  }
}

TEST_F(GridTest, SettingALineReplacesTheRoomOnlyForLinesThatTakeIt) {
  CKeisenGrid row = RowOf(4);
  row.SetLineBit(1, CKeisenGrid::kSide0 | CKeisenGrid::kRoomTwo | CKeisenGrid::kNoRoomLeft);
  EXPECT_EQ(row.LineWidth(1, 1), 2);
  // The second argument picks the side that is asked about: at -1 the no-room-left bit hides the
  // room of two that the other side still reports.
  EXPECT_EQ(row.LineWidth(1, -1), 0);
  row.SetLineBit(1, CKeisenGrid::kSide3 | CKeisenGrid::kRoomOne);
  EXPECT_EQ(row.Flags(1) & CKeisenGrid::kRoom, CKeisenGrid::kRoomTwo) << "the boundary line leaves the room";
  EXPECT_EQ(row.LineWidth(1, -1), 2) << "setting bits drops the no-room bits first";
  row.SetLineBit(1, CKeisenGrid::kSide1 | CKeisenGrid::kRoomOne);
  EXPECT_EQ(row.LineWidth(1, 0), 1);
  // Position 9 is outside this row of four and has width 0.
  EXPECT_EQ(row.LineWidth(9, 0), 0);
}

// Source 2 to 5 and target 4 to 7 share positions 4 and 5. Copying upwards would overwrite
// position 4 before it was read, and 6 would then get the value from 2. The move left has the
// opposite hazard, so the order has to depend on the direction.
TEST_F(GridTest, ARunMovedRightOverItselfKeepsItsValues) {
  CKeisenGrid row = RowOf(10);
  // Each style number is its starting position, so a value shows where it came from after a move.
  for (std::int32_t x = 2; x <= 5; ++x) row.SetVerticalAt(x, 1, {static_cast<std::uint16_t>(x), 0, 0}, 0);
  row.MoveVerticalRun(2, 5, 4, 1, 1);
  for (std::int32_t x = 4; x <= 7; ++x) {
    EXPECT_TRUE(row.HasVertical(x, 1)) << x;
    EXPECT_EQ(row.StyleOf(x, 0).style, x - 2) << x;
  }
  EXPECT_FALSE(row.HasVertical(2, 1));
  EXPECT_FALSE(row.HasVertical(3, 1));
  // Positions 1 to 4 now hold styles 2 to 5, and the part of the source outside the target is
  // cleared.
  row.MoveVerticalRun(4, 7, 1, 1, 1);
  for (std::int32_t x = 1; x <= 4; ++x) EXPECT_EQ(row.StyleOf(x, 0).style, x + 1) << x;
  EXPECT_FALSE(row.HasVertical(5, 1));
  // Targets 10 and 11 fall outside the ten positions; 8 and 9 take the values from 1 and 2, so 9
  // holds style 3.
  row.MoveVerticalRun(1, 4, 8, 1, 1);
  EXPECT_EQ(row.StyleOf(9, 0).style, 3) << "clipped to the row";
}

// Corner bits 4 and 8 are the left end, meeting a vertical at x from above or below; 1 and 2 are
// the same for the right end, at x + 1. Around a centre line the verticals are this row's sides 0
// and 1. Around a boundary line, the one above is this row's side 1 and the one below is the next
// row's side 0, so this row's own side 0 does not count there.
TEST_F(GridTest, AllowedCornersFollowTheLinesThatMeet) {
  const struct {
    const char* name;
    int height;
    std::vector<std::pair<std::int32_t, std::uint16_t>> lines;  // position, sides
    std::uint16_t nextSide0;                                    // positions with side 0 in the next row: bit x
    int allowed;
  } cases[] = {
      {"no horizontal line", CKeisenGrid::kCentre, {{2, 0x1 | 0x2}, {3, 0x1 | 0x2}}, 0, 0},
      {"centre, up on the left", CKeisenGrid::kCentre, {{2, 0x4 | 0x1}}, 0, 4},
      {"centre, down on the left", CKeisenGrid::kCentre, {{2, 0x4 | 0x2}}, 0, 8},
      {"centre, both on the right", CKeisenGrid::kCentre, {{2, 0x4}, {3, 0x1 | 0x2}}, 0, 1 | 2},
      {"boundary, the lower half", CKeisenGrid::kBoundary, {{2, 0x8 | 0x2}, {3, 0x2}}, 0, 4 | 1},
      {"boundary, the next row's upper half", CKeisenGrid::kBoundary, {{2, 0x8 | 0x1}}, (1 << 2) | (1 << 3), 8 | 2},
  };
  for (const auto& c : cases) {
    CKeisenGrid row = RowOf(6);
    CKeisenGrid next = RowOf(6);
    for (const auto& [x, sides] : c.lines) row.SetFlagsForTests(x, sides);
    for (std::int32_t x = 0; x < 6; ++x) {
      if (c.nextSide0 & (1 << x)) next.SetFlagsForTests(x, CKeisenGrid::kSide0);
    }
    EXPECT_EQ(row.AllowedCorners(2, c.height, &next), c.allowed) << c.name;
  }
}

TEST_F(GridTest, CornerBitsAreKeptWithinWhatTheLinesAllow) {
  CKeisenGrid row = RowOf(6);
  row.SetHorizontalRun(2, 2, CKeisenGrid::kCentre, kThin, 0);
  // Side 2 is carried over by the OR, since without a horizontal line no corner is allowed.
  row.SetFlagsForTests(2, static_cast<std::uint16_t>(row.Flags(2) | CKeisenGrid::kSide0));
  row.SetFlagsForTests(3, CKeisenGrid::kSide1);
  // Asks for all four corners. Side 0 at position 2 allows 4 and side 1 at position 3 allows 2, so
  // 8 and 1 are dropped without an error.
  ASSERT_EQ(row.SetCornerBits(2, CKeisenGrid::kCentre, 4 | 8 | 1 | 2, nullptr), 1);
  EXPECT_EQ(row.GetCornerBits(2, CKeisenGrid::kCentre, nullptr, false), 4 | 2);
  // The two ends are stored apart: left bit 4 becomes 1 in byte 0, while right bit 2 stays 2 in
  // byte 1.
  EXPECT_EQ(row.CornerByte(2, 0), 0x01);
  EXPECT_EQ(row.CornerByte(2, 1), 0x02);
  EXPECT_EQ(row.Flags(2) & CKeisenGrid::kCornerMarks, CKeisenGrid::kCentreLeftCorner | CKeisenGrid::kCentreRightCorner);
  ASSERT_EQ(row.ToggleCornerBits(2, CKeisenGrid::kCentre, 4, nullptr), 1);
  EXPECT_EQ(row.GetCornerBits(2, CKeisenGrid::kCentre, nullptr, false), 2);
  EXPECT_EQ(row.Flags(2) & CKeisenGrid::kCornerMarks, CKeisenGrid::kCentreRightCorner);
  ASSERT_EQ(row.ClearCorners(2, CKeisenGrid::kCentre, 2), 1);
  EXPECT_EQ(row.Flags(2) & CKeisenGrid::kCornerMarks, 0);
  EXPECT_EQ(row.SetCornerBits(-1, CKeisenGrid::kCentre, 4, nullptr), 1) << "nothing to do left of the row";
}

TEST_F(GridTest, ThePresentPositionStatusLooksAroundTheColumn) {
  CKeisenGrid row = RowOf(8);
  row.SetHorizontalRun(0, 1, CKeisenGrid::kCentre, kThin, 0);
  row.SetVerticalAt(1, 1, kRed, 0);
  row.SetVerticalAt(2, 2, kThin, 0);
  row.SetHorizontalRun(1, 1, CKeisenGrid::kBoundary, kRed, 0);
  // Column 0, first half: x = 1, the column's left boundary a = 0.
  EXPECT_EQ(row.GetLineStatusAt(1), 0x01 | 0x08 | 0x10 | 0x20 | 0x80);
  EXPECT_EQ(row.GetLineStatusAt(2), row.GetLineStatusAt(1)) << "the second half of column 0";
  // The half vertical at 2 now lies on a itself and gives no bit.
  EXPECT_EQ(row.GetLineStatusAt(3), 0) << "column 1 looks from a = 2 on";
  // One bit per side found anywhere in the row: side 0 at 1, side 1 at 2, and the centre and
  // boundary runs.
  EXPECT_EQ(row.GetRowLineKinds(), 0x0F);
  const KeisenCornerStatus status = row.GetCornerStatus(1);
  EXPECT_EQ(status.sides[2], kRed) << "side 0 at a + 1";
  EXPECT_EQ(status.sides[1], kThin) << "side 1 at a + 2";
  EXPECT_EQ(status.sides[0], KeisenStyle{}) << "no side 0 at a + 2";
  EXPECT_EQ(status.sides[7], kRed) << "side 3 at a + 1";
}


// Three lines of 10, 8 and 6 columns over units 0-9, 10-17 and 18-23.
class ThreeLines final : public KeisenLineText {
 public:
  explicit ThreeLines(CTextStore* store) : store_(store) {}
  // Stops at the last line and returns the line reached, so a caller that asks for 7 and gets 2
  // can tell it is past the text.
  std::int32_t SetLine(std::int32_t line) override { return current_ = std::min(line, 2); }
  std::int32_t LineStart() override { return kStarts[current_]; }
  // Needs the extra fourth start, 24, to give the last line an end.
  std::int32_t LineEnd() override { return kStarts[current_ + 1]; }
  std::int32_t LineColumns(std::int32_t line) override { return 10 - 2 * line; }
  CTextStore* Store() override { return store_; }

 private:
  static constexpr std::int32_t kStarts[] = {0, 10, 18, 24};
  CTextStore* store_;
  std::int32_t current_ = 0;
};

TEST_F(GridTest, ALinePastTheTextIsPreparedEmptyAtTheEndOfTheLastLine) {
  ThreeLines lines(main);
  CKeisenGrid row;
  ASSERT_EQ(row.LoadRow(lines, 3), 1);
  EXPECT_EQ(row.CurrentLine(), 1);
  EXPECT_EQ(row.Halves(), 2) << "an odd grid row is a lower boundary";
  EXPECT_EQ(row.FirstPosition(), 10);
  EXPECT_EQ(row.Count(), 16);
  EXPECT_FALSE(row.BeyondText());
  ASSERT_EQ(row.PrepareLine(lines, 1, true, true), 1);
  EXPECT_EQ(row.Count(), 16) << "the current line again: nothing changes";

  ASSERT_EQ(row.LoadLine(lines, 7), 1);
  EXPECT_TRUE(row.BeyondText());
  EXPECT_EQ(row.FirstPosition(), 24) << "the end of the last line";
  EXPECT_EQ(row.Count(), 12) << "two positions per column of the last line";
  EXPECT_EQ(row.Halves(), 3);
  EXPECT_EQ(row.ReadRow(), 0);
  EXPECT_FALSE(row.HasLines());

  CKeisenGrid previous;
  ASSERT_EQ(previous.PrepareLine(lines, 2, true, true), 1);
  EXPECT_EQ(previous.Count(), 16) << "measured by the line before";
}

}  // namespace
}  // namespace mavo::ovmavo
