/*
 * Checks the conversion between view settings and the old fixed-size view records, in both
 * directions. MakeOldViewRecord fills bytes from a ViewSettings, and TakeOldViewRecord changes a
 * ViewSettings from such bytes. Words and Bytes sit between them, so the tests can state a record
 * as 16-bit words with the low byte first. Round trips start the receiving settings from values
 * that differ from the expected ones where a default could hide a field that was not read. The
 * version4 argument picks between two layouts, and it must match on writing and reading for the
 * scroll bars to travel.
 */
#include "editor-control/views/old_view_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace mavo::ovmavo {
namespace {

// A refused id fails the expectation but does not stop the test, so callers then compare whatever
// bytes were left. An odd last byte would be dropped by the loop bound.
std::vector<std::uint16_t> Words(const ViewSettings& s, std::uint16_t id, bool version4) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(MakeOldViewRecord(s, id, version4, bytes));
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) words.push_back(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return words;
}

// The inverse of Words: 0x0801 becomes the bytes 0x01, 0x08.
std::vector<std::uint8_t> Bytes(const std::vector<std::uint16_t>& words) {
  std::vector<std::uint8_t> out;
  for (const std::uint16_t w : words) {
    out.push_back(static_cast<std::uint8_t>(w));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return out;
}

TEST(OldViewRecords, TheRecordsHaveTheirSizesAndOtherIdsAreRefused) {
  const ViewSettings s;
  EXPECT_EQ(Words(s, kOldViewDisplayRecord, true).size(), 4u);
  EXPECT_EQ(Words(s, kOldViewGridRecord, true).size(), 13u);
  EXPECT_EQ(Words(s, kOldViewFlagRecord, true), (std::vector<std::uint16_t>{0xC, 0, 0, 0, 0, 0, 0, 0}));
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(MakeOldViewRecord(s, 0x3052, true, bytes));
}

TEST(OldViewRecords, TheZoomOfThePageImageGoesAsAnIndexOrAWord) {
  struct Case {
    std::int32_t code;
    std::int32_t zoom;
    bool version4;
    std::uint16_t index;
    std::uint16_t word;
  };
  // The word holds 0x169 unless the index is 12, the one that takes its zoom from the word. Code 0
  // at 90 gets index 12 in the version 4 layout but index 7 in the earlier one; the unlisted code
  // 42 also falls to 7.
  const Case cases[] = {
      {105, 200, true, 0, 0x169}, {103, 100, true, 2, 0x169}, {100, 25, false, 5, 0x169}, {4, 100, true, 9, 0x169},
      {1, 100, true, 6, 0x169},   {8, 100, true, 12, 78},     {0, 90, true, 12, 90},      {0, 90, false, 7, 0x169},
      {42, 100, true, 7, 0x169},
  };
  for (const Case& c : cases) {
    ViewSettings s;
    s.image.zoomCode = c.code;
    s.image.zoom = c.zoom;
    const auto w = Words(s, kOldViewDisplayRecord, c.version4);
    EXPECT_EQ(w[1] & 0xF, c.index) << c.code;
    EXPECT_EQ(w[2], c.word) << c.code;
  }
  // Read back: the indexed zooms, the codes alone, and a word in 78ths.
  const struct {
    std::uint16_t index;
    std::uint16_t word;
    std::int32_t zoom;
    // Index 12 with word 156 reads as 156 * 100 / 78 = 200, and a word of 0 reads as 100.
    std::int32_t code;
  } reads[] = {{1, 0, 150, 104}, {5, 0, 25, 100}, {9, 0, 333, 4}, {12, 156, 200, 0}, {12, 0, 100, 0}};
  for (const auto& r : reads) {
    ViewSettings s;
    // A zoom that no index stands for: the row with index 9 expects it unchanged, which shows that
    // this index sets the code alone.
    s.image.zoom = 333;
    // Bit 0x800 in the first word selects the page image screen; the draft test below expects it
    // clear.
    TakeOldViewRecord(s, kOldViewDisplayRecord, true, Bytes({0x801, r.index, r.word, 0}));
    EXPECT_EQ(s.image.zoom, r.zoom) << r.index;
    EXPECT_EQ(s.image.zoomCode, r.code) << r.index;
  }
}

TEST(OldViewRecords, DisplayOptionsComeBackFromTheirRecord) {
  ViewSettings s;
  s.SetScreenType(kScreenDraft);
  s.SetDisplayVRuler(0, kSelectAll);
  s.SetDisplayFlag(kShowReturnMark, 0, kSelectAll);
  s.draft.pickOutContents = 1;
  s.draft.sideAreaAtTop = 1;
  s.draft.zoom = 67;
  s.common.charInfoDisplay = 0;
  s.SetDisplayHScrollBar(0, kSelectAll);
  const auto words = Words(s, kOldViewDisplayRecord, true);
  EXPECT_EQ(words[0] & 0x800, 0) << "draft screen";
  EXPECT_NE(words[0] & 0x4, 0) << "vertical ruler hidden";
  EXPECT_EQ(words[0] & 0x8, 0) << "horizontal ruler shown";

  ViewSettings back;
  // Set beforehand so that the check below proves reading clears the flag, not that it was never
  // on.
  back.SetDisplayFlag(kShowKeisenAsPrint, 1, kSelectAll);
  TakeOldViewRecord(back, kOldViewDisplayRecord, true, Bytes(words));
  EXPECT_EQ(back.ScreenType(), kScreenDraft);
  EXPECT_EQ(&back.Current(), static_cast<CScreenSettings*>(&back.draft));
  EXPECT_EQ(back.draft.flags & kShowVRuler, 0u);
  EXPECT_NE(back.draft.flags & kShowHRuler, 0u);
  EXPECT_EQ(back.draft.flags & kShowReturnMark, 0u);
  EXPECT_EQ(back.draft.pickOutContents, 1);
  EXPECT_EQ(back.draft.sideAreaAtTop, 1);
  EXPECT_EQ(back.draft.zoom, 67);
  // The code was never set here: reading derives 102 from the stored index for 67.
  EXPECT_EQ(back.draft.zoomCode, 102);
  EXPECT_EQ(back.common.charInfoDisplay, 0);
  EXPECT_EQ(back.draft.flags & kShowHScrollBar, 0u);
  EXPECT_NE(back.draft.flags & kShowVScrollBar, 0u);
  EXPECT_EQ(back.draft.flags & kShowKeisenAsPrint, 0u) << "reading shows ruled lines as on screen";
  EXPECT_NE(back.draft.flags & kShowCharAttribute, 0u);

  // The earlier layout carries no scroll bars: they stay as they were.
  ViewSettings older;
  TakeOldViewRecord(older, kOldViewDisplayRecord, false, Bytes(words));
  EXPECT_NE(older.draft.flags & kShowHScrollBar, 0u);
}

TEST(OldViewRecords, TheGridKeepsItsIntervalsAndBothSnapDivides) {
  ViewSettings s;
  s.grid.pattern = 2;
  s.grid.snapMode = 0;
  s.grid.hInterval = 2500;
  s.grid.vInterval = 1500;
  s.grid.lcHInterval = 12;
  s.grid.lcVInterval = 14;
  s.grid.hSnapDivide = 2;
  s.grid.vSnapDivide = 3;
  s.grid.lcHSnapDivide = 5;
  s.grid.lcVSnapDivide = 6;
  const auto w = Words(s, kOldViewGridRecord, true);
  // Intervals are stored at two fifths, so 2500 becomes 1000 and 1500 becomes 600. Paired byte
  // values share a word, horizontal in the low byte: 12 and 14 give 0x0E0C.
  EXPECT_EQ(w, (std::vector<std::uint16_t>{0x2 | 0x4 | 0x8, 12 | (14 << 8), 1000, 600, 0, 0, 5 | (6 << 8), 2 | (3 << 8), 1,
                                           0, 0x104, 0x102, 0}));
  ViewSettings back;
  // A unit other than 0, so that the check below shows reading resets it.
  back.grid.unit = 3;
  TakeOldViewRecord(back, kOldViewGridRecord, true, Bytes(w));
  EXPECT_EQ(back.grid.pattern, 2);
  EXPECT_EQ(back.grid.snapMode, 0);
  EXPECT_EQ(back.grid.unit, 0);
  EXPECT_EQ(back.grid.hInterval, 2500);
  EXPECT_EQ(back.grid.vInterval, 1500);
  EXPECT_EQ(back.grid.lcHInterval, 12);
  EXPECT_EQ(back.grid.lcVInterval, 14);
  EXPECT_EQ(back.grid.hSnapDivide, 2);
  EXPECT_EQ(back.grid.vSnapDivide, 3);
  EXPECT_EQ(back.grid.lcHSnapDivide, 5);
  EXPECT_EQ(back.grid.lcVSnapDivide, 6);
  EXPECT_EQ(back.grid.adjustMargin, 0);

  // The second snapping rule is stored as the first pattern.
  s.grid.pattern = 3;
  EXPECT_EQ(Words(s, kOldViewGridRecord, true)[0] & 0x3, 0);
}

TEST(OldViewRecords, TheOldRecordFlagTravelsAndAShortRecordChangesNothing) {
  ViewSettings s;
  s.common.oldRecordFlag = 1;
  const auto w = Words(s, kOldViewFlagRecord, true);
  // The old record flag is bit 0x8000, added to the 0xC that default settings give.
  EXPECT_EQ(w[0], 0x800C);
  ViewSettings back;
  TakeOldViewRecord(back, kOldViewFlagRecord, true, Bytes(w));
  EXPECT_EQ(back.common.oldRecordFlag, 1);

  ViewSettings untouched;
  const ViewSettings before = untouched;
  // Three words where four are needed, then two where thirteen are. Index 1 would set the zoom to
  // 150 if the short record were read in part.
  TakeOldViewRecord(untouched, kOldViewDisplayRecord, true, Bytes({0x801, 1, 0}));
  TakeOldViewRecord(untouched, kOldViewGridRecord, true, Bytes({0x3, 1}));
  EXPECT_TRUE(untouched.Equals(before));
  EXPECT_EQ(untouched.grid.pattern, before.grid.pattern);
}

}  // namespace
}  // namespace mavo::ovmavo
