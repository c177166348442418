// A line row's ruled lines as drawable pieces: vertical halves and
// horizontal runs with their looks and corner marks.

#include "editor-control/rulelines/keisen_row_segments.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo {
namespace {

// Builds rows from per-position flag words and attribute records, then checks the vertical and
// horizontal pieces that come out. The flags decide where a line exists and where corner marks cut
// it, while the records supply style, back and colour. Neighbouring positions join into one
// horizontal run as long as look and marks allow, and a run's end is one past its last position.
// Results can be read as whole lists or one at a time through the Next calls.
struct SideLook {
  std::uint16_t style = 0;
  std::uint8_t back = 0;
  std::uint32_t colour = 0;
};

// A position record with the given looks of sides 0-3 and corner bytes 12-15.
CharAttr Record(std::initializer_list<std::pair<int, SideLook>> sides, std::array<std::uint8_t, 4> corners = {}) {
  // Sides not named stay zero. Side 2, for example, has its style at byte 4, its back at byte 10
  // and its colour at byte 32.
  std::uint8_t bytes[kCharAttrSize] = {};
  for (const auto& [side, look] : sides) {
    PutLE16(bytes + 2 * side, look.style);
    bytes[8 + side] = look.back;
    PutLE32(bytes + 24 + 4 * side, look.colour);
  }
  for (int i = 0; i < 4; ++i) bytes[12 + i] = corners[static_cast<std::size_t>(i)];
  return DecodeCharAttr(bytes);
}

const SideLook kThin{1, 0, 0};
// Differs from kThin in colour alone, so a split between the two can only come from the colour.
const SideLook kRed{1, 0, 0xFF};
const SideLook kThick{3, 1, 0};

TEST(KeisenRowSegments, ACentreLineChangingColourGivesTwoRunsMeetingThere) {
  const std::vector<std::uint16_t> flags = {0x4, 0x4, 0x4, 0x4, 0};
  const std::vector<CharAttr> records = {Record({{2, kThin}}), Record({{2, kThin}}), Record({{2, kRed}}),
                                         Record({{2, kRed}}), Record({})};
  CKeisenRowSegments rows;
  ASSERT_TRUE(rows.Build(flags, records));
  EXPECT_TRUE(rows.Verticals().empty());
  ASSERT_EQ(rows.Horizontals().size(), 2u);
  EXPECT_EQ(rows.Horizontals()[0].first, 0);
  EXPECT_EQ(rows.Horizontals()[0].end, 2);
  EXPECT_EQ(rows.Horizontals()[0].colour, 0u);
  EXPECT_EQ(rows.Horizontals()[1].first, 2);
  EXPECT_EQ(rows.Horizontals()[1].end, 4);
  EXPECT_EQ(rows.Horizontals()[1].colour, 0xFFu);
}

// A left-end mark starts a new run at its own position, a right-end mark ends the run after its
// position: 0x100 at 2 and 0x200 at 1 both cut at 2. On the last position there is nothing left to
// part.
TEST(KeisenRowSegments, ACornerMarkInsideARunSplitsIt) {
  const struct {
    const char* name;
    std::vector<std::uint16_t> flags;
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  } cases[] = {
      {"left-end corner at 2", {0x4, 0x4, 0x4 | 0x100, 0x4}, {{0, 2}, {2, 4}}},
      {"right-end corner at 1", {0x4, 0x4 | 0x200, 0x4, 0x4}, {{0, 2}, {2, 4}}},
      {"right-end corner at the last", {0x4, 0x4, 0x4, 0x4 | 0x200}, {{0, 4}}},
      {"boundary corners do not part centre lines", {0x4, 0x4 | 0xC00, 0x4, 0x4}, {{0, 4}}},
      {"a boundary line", {0x8, 0x8 | 0x800, 0x8, 0}, {{0, 2}, {2, 3}}},
  };
  for (const auto& c : cases) {
    // Every position gets the same looks for both sides, so only the marks can split a run. The
    // side 3 look draws nothing unless flag 0x8 is set.
    std::vector<CharAttr> records(c.flags.size(), Record({{2, kThin}, {3, kThin}}));
    CKeisenRowSegments rows;
    ASSERT_TRUE(rows.Build(c.flags, records)) << c.name;
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (const KeisenHorizontalRecord& h : rows.Horizontals()) runs.emplace_back(h.first, h.end);
    EXPECT_EQ(runs, c.runs) << c.name;
  }
}

TEST(KeisenRowSegments, RunsCarryTheirEndsMarksAndCornerValues) {
  const std::vector<std::uint16_t> flags = {0x8 | 0x400, 0x8, 0x8 | 0x800, 0x4};
  // The run's left corner value comes from corner byte 14 of its first position, the right one
  // from byte 15 of its last, position 2.
  const std::vector<CharAttr> records = {Record({{3, kThick}}, {0, 0, 2, 0}), Record({{3, kThick}}),
                                         Record({{3, kThick}}, {0, 0, 0, 1}), Record({{2, kThin}})};
  CKeisenRowSegments rows;
  ASSERT_TRUE(rows.Build(flags, records));
  KeisenHorizontalRecord centre, boundary, none;
  ASSERT_TRUE(rows.NextHorizontal(centre));
  ASSERT_TRUE(rows.NextHorizontal(boundary));
  EXPECT_FALSE(rows.NextHorizontal(none));
  // The centre run lies at position 3, behind the boundary run, so the order follows the kind and
  // not the position.
  EXPECT_EQ(centre.kind, 1) << "centre runs come first";
  EXPECT_EQ(centre.first, 3);
  KeisenHorizontalRecord expected;
  expected.kind = 2;
  expected.first = 0;
  expected.end = 3;
  expected.style = 3;
  expected.back = 1;
  expected.startMarks = 0x400;
  expected.endMarks = 0x800;
  expected.leftCorner = 2;
  expected.rightCorner = 1;
  EXPECT_EQ(boundary, expected);
}

TEST(KeisenRowSegments, BothHalvesGiveTwoRecordsUpperFirst) {
  // Bit 0x1 is the upper half and 0x2 the lower. Position 1 has both and yields two records with
  // the same mark; position 2 has only the lower half.
  const std::vector<std::uint16_t> flags = {0, 0x3 | 0x20, 0x2 | 0x10 | 0x20};
  const std::vector<CharAttr> records = {Record({}), Record({{0, kThin}, {1, kThick}}), Record({{1, kRed}})};
  CKeisenRowSegments rows;
  ASSERT_TRUE(rows.Build(flags, records));
  // Fields run half, position, style, colour, back, mark. Position 2 carries both 0x10 and 0x20,
  // and its record keeps just 0x10.
  const std::vector<KeisenVerticalRecord> expected = {{1, 1, 1, 0, 0, 0x20}, {2, 1, 3, 0, 1, 0x20}, {2, 2, 1, 0xFF, 0, 0x10}};
  EXPECT_EQ(rows.Verticals(), expected);
  KeisenVerticalRecord v;
  ASSERT_TRUE(rows.NextVertical(v));
  EXPECT_EQ(v, expected[0]);
}

TEST(KeisenRowSegments, ARowWithoutLinesGivesEmptyLists) {
  CKeisenRowSegments rows;
  // Mark bits alone draw nothing: Build succeeds with both lists empty, whereas a row of zero
  // positions makes it return false.
  const std::vector<std::uint16_t> flags(6, 0x10);
  ASSERT_TRUE(rows.Build(flags, std::vector<CharAttr>(6, Record({}))));
  EXPECT_TRUE(rows.Verticals().empty());
  EXPECT_TRUE(rows.Horizontals().empty());
  EXPECT_FALSE(rows.Build({}, {})) << "a row without positions";
}

}  // namespace
}  // namespace mavo::ovmavo
