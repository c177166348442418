/*
 * Checks how the text block and the fill table of a box record are read into plain structs and
 * written back. The tests poke words and raw bytes into a FixedRecord by offset, run the reader
 * and compare the struct; the writer's result goes into a fresh record and is looked up by the
 * same offsets. Two rules run through the fill table: black and white change places between record
 * and struct, and too few stops give a default run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/old_frame_blocks.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Offsets in the record's tail: the kind word, the colour bytes, and the
// table's style, values, stop count and stops (6 bytes each).
constexpr std::size_t kKindAt = 102;
constexpr std::size_t kColourAt = 108;
constexpr std::size_t kStyleAt = 412;
constexpr std::size_t kCountAt = 420;
// Stop i starts at 428 + 6 * i, so stop 100 is at 1028.
constexpr std::size_t kStopsAt = 428;

// A stop is a position word followed by its colour two bytes on. A failed ASSERT here leaves only
// this helper, not the calling test.
void PutStop(FixedRecord& r, std::size_t i, std::int32_t position, std::int32_t colour) {
  ASSERT_TRUE(r.SetValue(kStopsAt + 6 * i, position));
  ASSERT_TRUE(r.SetValue(kStopsAt + 6 * i + 2, colour));
}

// The text block goes as it stands: its word, then its four runs one after another.
TEST(OldTextBlock, TheWordAndTheFourRunsBothWays) {
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  ASSERT_TRUE(record.SetValue(164, -3));
  // The runs touch: 166 + 8 = 174, 174 + 32 = 206, 206 + 72 = 278. Together they hold 240 bytes,
  // so the counter below fills them with 1 to 240 without wrapping, and a shifted or swapped run
  // would show.
  const std::size_t runs[][2] = {{166, 8}, {174, 32}, {206, 72}, {278, 128}};
  std::uint8_t next = 1;
  for (const auto& [at, size] : runs) {
    ASSERT_EQ(record.Raw(at).size(), size);
    for (std::uint8_t& b : record.Raw(at)) b = next++;
  }
  const OldTextBlock block = ReadTextBlock(record);
  EXPECT_EQ(block.word, -3);
  for (std::size_t i = 0; i < block.runs.size(); ++i) EXPECT_EQ(block.runs[i], static_cast<std::uint8_t>(i + 1)) << i;
  FixedRecord back(FixedLayoutId::kBoxRecordB);
  WriteTextBlock(block, back);
  // The cast takes the low 16 bits as a signed word, so -3 matches even if Value returns it
  // unsigned.
  EXPECT_EQ(static_cast<std::int16_t>(back.Value(164)), -3);
  for (const auto& [at, size] : runs) {
    const auto written = back.Raw(at);
    const auto read = record.Raw(at);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), read.begin(), read.end())) << at;
  }
}

TEST(OldFillTable, StopCountsBelowTwoBecomeARunFromBlackToWhite) {
  // Counts 0 and 1 ignore the stored stops. Count 2 keeps the stored colours but moves the
  // positions 10 and 40 to 0 and 100. Count 3 keeps the positions too. The stored colours 0 and
  // 0xFFFFFF come out exchanged, while 0x123456 stays.
  const struct {
    std::int32_t count;
    OldFillTable::Stop first, second, third;
    std::int32_t stops;
  } cases[] = {
      {0, {0, 0}, {100, 0xFFFFFF}, {0, 0}, 2},
      {1, {0, 0}, {100, 0xFFFFFF}, {0, 0}, 2},
      {2, {0, 0xFFFFFF}, {100, 0x123456}, {0, 0}, 2},
      {3, {10, 0xFFFFFF}, {40, 0x123456}, {70, 0}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    FixedRecord record(FixedLayoutId::kBoxRecordA);
    ASSERT_TRUE(record.SetValue(kCountAt, c.count));
    PutStop(record, 0, 10, 0);
    PutStop(record, 1, 40, 0x123456);
    PutStop(record, 2, 70, 0xFFFFFF);
    // Stored beyond the largest count tried, so the check on stop[3] cannot pass just because the
    // record was empty there.
    PutStop(record, 3, 90, 0x0000FF);
    const OldFillTable t = ReadFillTable(record);
    EXPECT_EQ(t.stops, c.stops);
    EXPECT_EQ(t.stop[0], c.first);
    EXPECT_EQ(t.stop[1], c.second);
    EXPECT_EQ(t.stop[2], c.third);
    EXPECT_EQ(t.stop[3], (OldFillTable::Stop{0, 0})) << "stops after the count are cleared";
  }
}

TEST(OldFillTable, KindColourAndStyleBothWays) {
  // The struct's style is the stored one plus 1, so 2 reads as 3 and is written as 2. The stored 5
  // and 0xFFFF read as 1 and therefore go back as 0, not as they came.
  const struct {
    std::int32_t style;
    std::int32_t read;
    std::int32_t written;
  } styles[] = {{0, 1, 0}, {2, 3, 2}, {4, 5, 4}, {5, 1, 0}, {0xFFFF, 1, 0}};
  for (const auto& c : styles) {
    SCOPED_TRACE(c.style);
    FixedRecord record(FixedLayoutId::kBoxRecordB);
    ASSERT_TRUE(record.SetValue(kKindAt, -2));
    ASSERT_TRUE(record.SetValue(kStyleAt, c.style));
    ASSERT_TRUE(record.SetValue(kStyleAt + 2, -6));
    record.Raw(kColourAt)[0] = 0x11;
    record.Raw(kColourAt)[1] = 0x22;
    record.Raw(kColourAt)[2] = 0x33;
    const OldFillTable t = ReadFillTable(record);
    EXPECT_EQ(t.kind, -2);
    // The colour bytes are stored lowest first.
    EXPECT_EQ(t.colour, 0x332211);
    EXPECT_EQ(t.style, c.read);
    EXPECT_EQ(t.values[0], -6);
    FixedRecord back(FixedLayoutId::kBoxRecordB);
    // A value other than 0, so that the 0 found afterwards must come from the writer.
    ASSERT_TRUE(back.SetValue(96, 9));
    WriteFillTable(t, back);
    EXPECT_EQ(back.Value(96), 0) << "the tail's first word";
    EXPECT_EQ(static_cast<std::int16_t>(back.Value(kKindAt)), -2);
    EXPECT_EQ(back.Value(kStyleAt), c.written);
    EXPECT_EQ(static_cast<std::int16_t>(back.Value(kStyleAt + 2)), -6);
    EXPECT_EQ(back.Raw(kColourAt)[0], 0x11);
    EXPECT_EQ(back.Raw(kColourAt)[2], 0x33);
  }
  // White and black stand for each other in the colour and the stops.
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  ASSERT_TRUE(record.SetValue(kCountAt, 3));
  PutStop(record, 2, 50, 0xFFFFFF);
  // The colour bytes were not set in this record; they read as black and come out white.
  EXPECT_EQ(ReadFillTable(record).colour, 0xFFFFFF);
  EXPECT_EQ(ReadFillTable(record).stop[2].colour, 0);
}

TEST(OldFillTable, WritingExchangesWhiteAndBlackInTheFirst101StopsOnly) {
  OldFillTable t;
  t.style = 1;
  t.stops = 104;
  for (std::size_t i = 0; i < OldFillTable::kStopCount; ++i) t.stop[i] = {static_cast<std::int32_t>(i), 0};
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  WriteFillTable(t, record);
  EXPECT_EQ(record.Value(kCountAt), 104);
  // Index 100 is the last one exchanged, and 101 below the first one left alone.
  for (const std::size_t i : {std::size_t{0}, std::size_t{100}}) {
    EXPECT_EQ(record.Value(kStopsAt + 6 * i), static_cast<std::int32_t>(i));
    EXPECT_EQ(record.Value(kStopsAt + 6 * i + 2), 0xFFFFFF) << i;
  }
  for (const std::size_t i : {std::size_t{101}, std::size_t{103}}) {
    EXPECT_EQ(record.Value(kStopsAt + 6 * i + 2), 0) << i;
  }
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
