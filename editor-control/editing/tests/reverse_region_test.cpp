/*
 * Tests the highlight of a selected range, from the list that stores its rectangles up to the
 * regions the caret drives. The list tests stand alone; the others lay out text through the
 * fixture, move the caret or name lines directly, and read back the records, the running count of
 * measured lines and the feedback objects handed out by the host. Comparing that count before and
 * after a step tells an update from a rebuild, which the rectangles alone would not show. A moved
 * caret changes an open range once FollowOpenRange has run, so the drag tests pair the two calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/reverse_rect_list.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

TEST(ReverseRectListTest, CapacityGrowsByTheGrowByValueOrAnEighthClampedTo4And1024) {
  CReverseRectList list;
  const ReverseRecord r{1, 2, 3, 4, {0, 7}};
  // An eighth of an empty list is 0, which the lower clamp raises to 4.
  EXPECT_EQ(list.Add(r), 0);
  EXPECT_EQ(list.GetCapacity(), 4);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(list.Add(r), i);
  EXPECT_EQ(list.GetCapacity(), 8) << "4 + max(4 / 8, 4)";
  list.SetSize(40);
  EXPECT_EQ(list.GetCapacity(), 40) << "at least the size asked for";
  EXPECT_EQ(list[39], ReverseRecord{}) << "new records are zero-filled";
  list.Add(r);
  EXPECT_EQ(list.GetCapacity(), 45) << "40 + 40 / 8";
  // Makes the list exactly full at 45 and sets a fixed step of 3, so the next Add goes to 48 and
  // not to 45 + 45 / 8 = 50.
  list.SetSize(45, 3);
  list.Add(r);
  EXPECT_EQ(list.GetCapacity(), 48);
  list.SetSize(0);
  EXPECT_EQ(list.GetCapacity(), 0);
  // A step of 0 brings back the rule of an eighth: 9000 / 8 is 1125, which the upper clamp cuts to
  // 1024.
  list.SetSize(9000, 0);
  list.Add(r);
  EXPECT_EQ(list.GetCapacity(), 9000 + 1024);
}

TEST(ReverseRectListTest, InsertAndRemoveMoveTheTail) {
  CReverseRectList list;
  for (std::int32_t i = 0; i < 4; ++i) list.Add({i, 0, i + 1, 1, {}});
  list.InsertAt(1, {9, 9, 10, 10, {}}, 2);
  ASSERT_EQ(list.GetCount(), 6);
  const std::int32_t lefts[] = {0, 9, 9, 1, 2, 3};
  for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(list[i].left, lefts[i]) << i;
  list.RemoveAt(0, 3);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list[0].left, 1);
  EXPECT_EQ(list[2].left, 3);
  // Asks for five records from index 2 where one is left; the removal stops at the end of the
  // list.
  list.RemoveAt(2, 5);
  EXPECT_EQ(list.GetCount(), 2);
}

// A record of the list itself may be inserted or added again: the list grows
// (and moves its records) before the copy is taken.
TEST(ReverseRectListTest, ARecordOfTheListItselfCanBeInsertedAndAddedAgain) {
  CReverseRectList list;
  list.SetSize(0, 1);  // grow by one: every insertion moves the records
  for (std::int32_t i = 0; i < 3; ++i) list.Add({i, 0, i + 1, 1, {}});
  // The source record is itself moved by the insertion, from index 2 to index 4, yet both new
  // records must carry its value: lefts 0, 1, 2 become 2, 2, 0, 1, 2.
  list.InsertAt(0, list[2], 2);
  ASSERT_EQ(list.GetCount(), 5);
  const std::int32_t lefts[] = {2, 2, 0, 1, 2};
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(list[i].left, lefts[i]) << i;
  EXPECT_EQ(list.Add(list[3]), 5);
  EXPECT_EQ(list[5].left, 1);
}

TEST(ReverseRectListTest, TheArchiveKeepsEachRecordIn28BytesAndRefusesACountTheBytesCannotHold) {
  CReverseRectList list;
  list.Add({1, 2, 3, 4, {1, 7}});
  list.Add({-5, 6, 7, 8, {0, 2}});
  std::vector<std::uint8_t> bytes{0xAA};  // the archive goes after what is there
  list.WriteArchive(bytes);
  // One byte already there, a four-byte count, then seven four-byte words for each of the two
  // records: 61 bytes in all.
  ASSERT_EQ(bytes.size(), 1u + 4 + 2 * 28);
  // Reads the i-th little-endian word after the leading byte. The top byte is widened to unsigned
  // before its shift because a negative value such as -5 has 0xFF there, which would not fit a
  // signed int shifted by 24.
  const auto word = [&bytes](std::size_t i) {
    const std::size_t at = 1 + 4 * i;
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24);
  };
  // The count comes first, then per record left, top, right, bottom, a word that is 0, and the two
  // hint values.
  const std::int32_t expected[] = {2, 1, 2, 3, 4, 0, 1, 7, -5, 6, 7, 8, 0, 0, 2};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(word(i), expected[i]) << i;

  CReverseRectList back;
  // Reading replaces what the list held: with this record in it beforehand, the count afterwards
  // is 2 and not 3.
  back.Add({9, 9, 9, 9, {}});
  ASSERT_TRUE(back.ReadArchive(bytes.data() + 1, bytes.size() - 1));
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back[0], list[0]);
  EXPECT_EQ(back[1], list[1]);
  // The buffer is cut by a single byte, so the last record is incomplete; the call after it has
  // too few bytes even for the count.
  EXPECT_FALSE(back.ReadArchive(bytes.data() + 1, bytes.size() - 2)) << "a record short";
  EXPECT_FALSE(back.ReadArchive(bytes.data() + 1, 3));
  // The count's lowest byte and highest byte are overwritten, giving 0x7F0000FF. Times 28 that no
  // longer fits 32 bits, so the check against the byte count must not rest on a 32-bit product.
  bytes[1] = 0xFF;
  bytes[4] = 0x7F;  // a count far past the bytes
  EXPECT_FALSE(back.ReadArchive(bytes.data() + 1, bytes.size() - 1));
  EXPECT_EQ(back.GetCount(), 2) << "a refused archive leaves the list";
}

class ReverseRegionTest : public EditEngineFixture {
 protected:
  void SetUp() override {
    EditEngineFixture::SetUp();
    host.linesPerPage = 40;
    std::u16string text;
    for (int i = 0; i < 24; ++i) text += std::u16string(static_cast<std::size_t>(1 + i % 5), u'あ') + u"\n";
    Build(text);
    caret = engine->GetCaret();
  }
  CEditLocation At(std::int32_t line) const {
    CEditLocation at;
    at.line = line;
    return at;
  }
  CEditCaret* caret = nullptr;
};

TEST_F(ReverseRegionTest, ALineRangeRecomputesOnlyTheLinesThatEnterOrLeaveIt) {
  ASSERT_EQ(caret->SetLocation(0, 2, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(caret->StartRange(kUnitLine), 1);
  ASSERT_EQ(caret->SetLocation(0, 4, CEditCaret::kPlaceAgain), 1);
  caret->FollowOpenRange();
  // Fetched once and used through all the steps, so the range has to keep the same region object
  // while it is dragged.
  const CReverseRegion* region = caret->GetOpenRange()->Region();
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(region->Rects().GetCount(), 3);
  const std::vector<ReverseRecord> before{region->Rects()[0], region->Rects()[1], region->Rects()[2]};
  EXPECT_LT(before[0].top, before[1].top);
  EXPECT_GT(before[0].right, before[0].left);

  const struct {
    std::int32_t line;
    std::int32_t count;
    std::int32_t computed;  // lines measured by the step
    std::int32_t first, last;
  } steps[] = {
      {5, 4, 1, 2, 5},  // grown by one line: one record appended
      {4, 3, 0, 2, 4},  // shrunk by one: one record removed from the back
      {0, 3, 2, 0, 2},  // back past the start: the start line stays, lines 0 and 1 come in front
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.line);
    // ComputedLines keeps running over the region's life, so a step's own work is the difference.
    const std::int32_t measured = region->ComputedLines();
    ASSERT_EQ(caret->SetLocation(0, s.line, CEditCaret::kPlaceAgain), 1);
    caret->FollowOpenRange();
    EXPECT_EQ(region->Rects().GetCount(), s.count);
    EXPECT_EQ(region->ComputedLines() - measured, s.computed);
    EXPECT_EQ(region->FirstLine(), s.first);
    EXPECT_EQ(region->LastLine(), s.last);
  }
  EXPECT_EQ(region->Rects()[2], before[0]) << "line 2's record stayed as computed";
  ASSERT_FALSE(host.feedbacks.empty());
  EXPECT_EQ(host.feedbacks.back()->rects.size(), 3u);
  EXPECT_TRUE(host.feedbacks.back()->shown);
  EXPECT_EQ(host.feedbacks.back()->kind, CReverseRegion::kFeedbackKind);
}

TEST_F(ReverseRegionTest, LinesDisjointFromTheListRebuildIt) {
  CEditText text(engine);
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(&text), 1);
  ASSERT_EQ(region.ComputeLines(At(0), At(2)), 1);
  const ReverseRecord line0 = region.Rects()[0];
  ASSERT_EQ(region.ComputeLines(At(6), At(7)), 1);
  EXPECT_EQ(region.Rects().GetCount(), 2);
  EXPECT_EQ(region.ComputedLines(), 5);
  EXPECT_EQ(region.FirstLine(), 6);
  EXPECT_GT(region.Rects()[0].top, line0.top);
  // A kind other than the last one starts afresh too.
  ASSERT_EQ(region.Compute(CReverseRegion::kRuns, At(6), At(7)), 1);
  EXPECT_EQ(region.LastKind(), CReverseRegion::kRuns);
  // A kind the region does not know is refused with 0.
  EXPECT_EQ(region.Compute(9, At(6), At(7)), 0);
}

TEST_F(ReverseRegionTest, SwitchingBetweenDraftAndPageViewAsksForANewFeedback) {
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(nullptr), 1);
  ASSERT_EQ(region.ComputeLines(At(0), At(1)), 1);
  ASSERT_EQ(region.ComputeLines(At(0), At(2)), 1);
  // Two computations on the same screen share one feedback; growing the range does not ask the
  // host for another.
  EXPECT_EQ(host.feedbackRequests, 1);
  host.screenType = EditEngineHost::kDraftScreen;
  host.paneScreenType = EditEngineHost::kDraftScreen;
  // The host's screen fields take effect in the engine through this call, so it has to come before
  // the next computation.
  engine->RefreshViewState();
  ASSERT_NE(engine->IsDraftScreen(), 0);
  ASSERT_EQ(region.ComputeLines(At(0), At(2)), 1);
  EXPECT_EQ(host.feedbackRequests, 2);
  EXPECT_EQ(host.feedbacks.size(), 1u) << "the old feedback was given back";
  EXPECT_EQ(region.Rects()[0].hint.page, 0) << "draft records carry no page";

  host.noFeedback = true;
  CReverseRegion without(engine);
  EXPECT_EQ(without.ComputeLines(At(0), At(1)), 0);
}

// Line 4 holds five characters and its break: a run within it is one
// rectangle, and an end column past the line's columns ends where the last
// of them does, at the line's right edge.
TEST_F(ReverseRegionTest, ARunWithinOneLineIsOneRectangleEndingNoFurtherThanTheLinesColumns) {
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(nullptr), 1);
  // Returns a zero record when the count is wrong, so a failed expectation does not go on to index
  // a list that may be empty.
  const auto run = [&](std::int32_t from, std::int32_t to) {
    CEditLocation a = At(4), b = At(4);
    a.column = from;
    b.column = to;
    EXPECT_EQ(region.Compute(CReverseRegion::kRuns, a, b), 1);
    EXPECT_EQ(region.Rects().GetCount(), 1);
    return region.Rects().GetCount() == 1 ? region.Rects()[0] : ReverseRecord{};
  };
  // Five characters and the break, which has a column of its own.
  EXPECT_EQ(region.GetColumnCount(4), 6);
  const ReverseRecord inside = run(1, 3);
  const ReverseRecord letters = run(1, 5);
  const ReverseRecord toEnd = run(1, 6);
  EXPECT_EQ(inside.left, toEnd.left);
  // Multiplied crosswise to compare widths without a division: columns 1 to 5 must be twice as
  // wide as columns 1 to 3.
  EXPECT_EQ((letters.right - letters.left) * 2, (inside.right - inside.left) * 4) << "four columns against two";
  // Column 5 is the break. Taking it in stretches the rectangle from the last character to the
  // right edge.
  EXPECT_LT(letters.right, toEnd.right);
  EXPECT_EQ(toEnd.right, kTen) << "to the line box's right edge, the column's";
  for (std::int32_t past : {7, 9, 200}) EXPECT_EQ(run(1, past), toEnd) << past;
}

// The hint tells the painter where a rectangle lies: on the page screen the
// page of its line, on the draft screen no page, and the second text's
// sheet for that text only.
TEST_F(ReverseRegionTest, EachRectangleIsHintedWithItsPageOrTheDraftSheetOfItsText) {
  host.linesPerPage = 5;
  host.flows[1] = flow.get();  // the second text laid out like the first
  const struct {
    int screen;
    std::uint32_t part;
    RectHint hint;  // of lines 7 and 11: pages 1 and 2
    RectHint second;
  } cases[] = {
      {EditEngineHost::kPageImageScreen, 0, {0, 1}, {0, 2}},
      {EditEngineHost::kPageImageScreen, 1, {0, 1}, {0, 2}},
      {EditEngineHost::kDraftScreen, 0, {0, 0}, {0, 0}},
      {EditEngineHost::kDraftScreen, 1, {1, 0}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen << " part " << c.part);
    host.screenType = host.paneScreenType = c.screen;
    engine->RefreshViewState();
    ASSERT_EQ(engine->IsDraftScreen() != 0, c.screen == EditEngineHost::kDraftScreen);
    CReverseRegion region(engine);
    ASSERT_EQ(region.AttachText(nullptr), 1);
    CEditLocation a = At(7), b = At(11);
    a.part = b.part = c.part;
    ASSERT_EQ(region.Compute(CReverseRegion::kRuns, a, b), 1);
    ASSERT_EQ(region.Rects().GetCount(), 5);
    EXPECT_EQ(region.Rects()[0].hint, c.hint);
    EXPECT_EQ(region.Rects()[4].hint, c.second);
  }
}

TEST_F(ReverseRegionTest, TheTwentyFirstLineOfTheColumnCacheReplacesTheOldest) {
  CEditText text(engine);
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(&text), 1);
  const std::int32_t first = region.GetColumnCount(0);
  EXPECT_GT(first, 0);
  // Line 0 grows by two columns; the cache still answers what it kept.
  ASSERT_EQ(text.SetLine(0), 0);
  ASSERT_EQ(text.InsertPlainUnits(0, 2, u"いい", true), 2);
  EXPECT_EQ(region.GetColumnCount(0), first);
  EXPECT_EQ(region.GetColumnCount(1), first + 1) << "line 1 holds one character more";
  for (std::int32_t line = 2; line <= 19; ++line) static_cast<void>(region.GetColumnCount(line));  // fills the cache
  EXPECT_EQ(region.GetColumnCount(0), first) << "twenty lines are kept";
  static_cast<void>(region.GetColumnCount(20));  // the 21st line overwrites line 0's pair
  EXPECT_EQ(region.GetColumnCount(0), first + 2);
}

TEST_F(ReverseRegionTest, AHeldRegionUpdatesWithoutShowing) {
  CReverseRegion region(engine);
  ASSERT_EQ(region.AttachText(nullptr), 1);
  region.SetHold(true);
  ASSERT_EQ(region.ComputeLines(At(3), At(4)), 1);
  ASSERT_EQ(host.feedbacks.size(), 1u);
  // Holding stops the showing but not the update: the feedback already has both rectangles.
  EXPECT_EQ(host.feedbacks[0]->rects.size(), 2u);
  EXPECT_FALSE(host.feedbacks[0]->shown);
  EXPECT_EQ(region.Hide(), 1);
  CReverseRegion fresh(engine);
  // A region that has computed nothing has nothing to hide and answers 0.
  EXPECT_EQ(fresh.Hide(), 0);
}

// Ranges shown by their own region, driven by the caret.
class RegionBuildTest : public EditEngineFixture {
 protected:
  void Open(const std::u16string& text, std::int32_t linesPerPage = 40) {
    host.linesPerPage = linesPerPage;
    Build(text);
    caret = engine->GetCaret();
  }
  // Takes the line first, while SetLocation takes the column first. It also serves to set a start
  // point before any range is open. A failed ASSERT leaves this helper but not the test that
  // called it.
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(caret->SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    caret->FollowOpenRange();
  }
  // Needs an open range that already has its region. It is looked up on every call, so a range
  // cancelled and started again is seen through its new region.
  const CReverseRegion& Region() const { return *caret->GetOpenRange()->Region(); }
  // The whole-line rectangles of lines, as a line range shows them.
  std::vector<ReverseRecord> WholeLines(std::int32_t first, std::int32_t last) {
    // Uses a region of its own, so measuring the reference lines does not add to the ComputedLines
    // count of the range under test. Entry i of the result belongs to line first + i.
    CEditText text(engine);
    CReverseRegion region(engine);
    EXPECT_EQ(region.AttachText(&text), 1);
    CEditLocation a, b;
    a.line = first;
    b.line = last;
    EXPECT_EQ(region.ComputeLines(a, b), 1);
    std::vector<ReverseRecord> out;
    for (std::int32_t i = 0; i < region.Rects().GetCount(); ++i) out.push_back(region.Rects()[i]);
    return out;
  }
  CEditCaret* caret = nullptr;
};

TEST_F(RegionBuildTest, ACharacterRangeDraggedLineByLineRemeasuresOnlyTheLinesWhoseRectangleChanges) {
  Open(u"abcdef\nabcdef\nabcdef\nabcdef\nabcdef\nabcdef\n");
  Place(1, 2);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(3, 4);
  ASSERT_EQ(Region().Rects().GetCount(), 3);
  const std::vector<ReverseRecord> whole = WholeLines(1, 4);
  // The first line from its start column, a middle line whole, the last up to its end column.
  EXPECT_GT(Region().Rects()[0].left, whole[0].left);
  EXPECT_EQ(Region().Rects()[0].right, whole[0].right);
  EXPECT_EQ(Region().Rects()[1], whole[1]);
  EXPECT_EQ(Region().Rects()[2].left, whole[2].left);
  EXPECT_LT(Region().Rects()[2].right, whole[2].right);
  const struct {
    std::int32_t line, column;
    std::int32_t count;
    std::int32_t measured;  // lines measured by the step
  } steps[] = {
      {4, 4, 4, 2},  // a line more at the end: the old last line becomes whole, the new one comes in
      {4, 2, 4, 1},  // the end moves within its line
      {3, 4, 3, 1},  // a line less: line 4 goes, line 3 is the last again
      {1, 5, 1, 1},  // into the start line: one rectangle
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.line * 10 + s.column);
    const std::int32_t before = Region().ComputedLines();
    Place(s.line, s.column);
    EXPECT_EQ(Region().Rects().GetCount(), s.count);
    EXPECT_EQ(Region().ComputedLines() - before, s.measured)
        << Region().FirstColumn() << " " << Region().LastColumn();
    EXPECT_EQ(Region().FirstLine(), 1);
    EXPECT_EQ(Region().LastLine(), s.line);
  }
  EXPECT_EQ(Region().Rects()[0].top, whole[0].top);
  EXPECT_LT(Region().Rects()[0].left, Region().Rects()[0].right);
  EXPECT_LT(Region().Rects()[0].right, whole[0].right) << "the run ends at column 5";
  ASSERT_FALSE(host.feedbacks.empty());
  EXPECT_EQ(host.feedbacks.back()->rects.size(), 1u) << "the overlay shows what the region holds";
}

TEST_F(RegionBuildTest, AGrownRangeShowsTheSameRectanglesAsOneBuiltAtOnce) {
  Open(u"abcdef\nabcdef\nabcdef\nabcdef\nabcdef\nabcdef\n");
  Place(2, 3);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  for (const auto& [line, column] : {std::pair{3, 1}, {5, 2}, {4, 5}, {0, 1}, {1, 4}, {4, 0}}) Place(line, column);
  std::vector<ReverseRecord> grown;
  for (std::int32_t i = 0; i < Region().Rects().GetCount(); ++i) grown.push_back(Region().Rects()[i]);
  caret->CancelRanges(false, CEditCaret::kCancelQuiet);
  Place(2, 3);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(4, 0);
  std::vector<ReverseRecord> fresh;
  for (std::int32_t i = 0; i < Region().Rects().GetCount(); ++i) fresh.push_back(Region().Rects()[i]);
  EXPECT_EQ(grown, fresh);
}

TEST_F(RegionBuildTest, ABoxStopsAtEachLinesEnd) {
  Open(u"abcdefghij\nabcd\nabcdefgh\n");
  Place(0, 2);
  ASSERT_EQ(caret->StartRange(kUnitBlock), 1);
  Place(2, 6);
  const std::vector<ReverseRecord> whole = WholeLines(0, 2);
  ASSERT_EQ(Region().Rects().GetCount(), 3);
  const CReverseRectList& rects = Region().Rects();
  EXPECT_EQ(rects[0].left, rects[1].left);
  EXPECT_EQ(rects[0].left, rects[2].left);
  EXPECT_LT(rects[0].right, whole[0].right) << "a longer line is cut at the box's column";
  EXPECT_GT(rects[1].right, rects[1].left);
  // The break's column is not part of a box: the second line ends after its fourth character, two
  // columns into the box, and does not run on to the right edge as a character range would.
  EXPECT_EQ((rects[1].right - rects[1].left) * 2, rects[0].right - rects[0].left)
      << "a line of four columns ends the box of columns 2 to 6 after two";
  EXPECT_EQ(rects[2].right, rects[0].right);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rects[i].top, whole[static_cast<std::size_t>(i)].top) << i;
    EXPECT_EQ(rects[i].bottom, whole[static_cast<std::size_t>(i)].bottom) << i;
  }
}

TEST_F(RegionBuildTest, AWholeLinesBuildLeavesLinesNotLaidOutAndStaysPartial) {
  Open(u"abc\ndef\nghi\njkl\nmno\n");
  ASSERT_EQ(caret->SelectAll(1), 1);
  ASSERT_EQ(Region().LastKind(), CReverseRegion::kToEnd);
  EXPECT_FALSE(Region().IsPartial()) << "every line was laid out";
  const std::int32_t lines = Region().Rects().GetCount();
  EXPECT_GE(lines, 5);
  for (std::int32_t line = 0; line < 5; ++line) EXPECT_TRUE(Region().IsLineMarked(line)) << line;

  // The state is kept so that it can be put back later; marking the line as still to be composed
  // makes the next build pass over it.
  const std::uint8_t laidOut = flow->GetLine(3)->state;
  flow->GetLine(3)->state = CLayoutLine::kToCompose;
  caret->GetOpenRange()->RefreshDisplay();
  EXPECT_TRUE(Region().IsPartial());
  // One record is missing from the middle, so from here on a record's index no longer gives its
  // line. The line marks tell which lines are covered.
  EXPECT_EQ(Region().Rects().GetCount(), lines - 1);
  EXPECT_FALSE(Region().IsLineMarked(3));
  EXPECT_TRUE(Region().IsLineMarked(2));
  EXPECT_TRUE(Region().IsLineMarked(4));
  EXPECT_EQ(flow->GetLine(3)->state, CLayoutLine::kToCompose) << "the build left the line alone";

  // Laid out again, the next build is complete and clears the flag.
  flow->GetLine(3)->state = laidOut;
  caret->GetOpenRange()->RefreshDisplay();
  EXPECT_FALSE(Region().IsPartial());
  EXPECT_EQ(Region().Rects().GetCount(), lines);
  EXPECT_TRUE(Region().IsLineMarked(3));
}

TEST_F(RegionBuildTest, LineMarksKeepSixteenLinesToAWord) {
  std::u16string text;
  for (int i = 0; i < 45; ++i) text += u"ab\n";
  Open(text, 60);
  ASSERT_EQ(caret->SelectAll(1), 1);
  ASSERT_TRUE(Region().IsLineMarked(37));
  const std::vector<std::uint32_t>& words = Region().LineMarkWords();
  ASSERT_GE(words.size(), 3u);
  // 37 / 16 is 2 and 37 % 16 is 5. The words are 32 bits wide but use their lower 16, so a full
  // one reads 0xFFFF.
  EXPECT_NE(words[2] & (1u << 5), 0u) << "line 37 is bit 5 of word 2";
  EXPECT_EQ(words[0], 0xFFFFu) << "sixteen lines to a word";
  // Works out a line in the first word beyond the vector; both this and a negative line must
  // answer false without reading a word.
  EXPECT_FALSE(Region().IsLineMarked(static_cast<std::int32_t>(words.size()) * 16 + 3)) << "past the words";
  EXPECT_FALSE(Region().IsLineMarked(-1));
}

TEST_F(RegionBuildTest, AnEditAboveTheShownLinesLeavesTheRegionAndOneWithinRedrawsFromThere) {
  Open(u"abcdef\nabcdef\nabcdef\nabcdef\nabcdef\nabcdef\nabcdef\n");
  Place(3, 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  Place(5, 2);
  const std::int32_t measured = Region().ComputedLines();
  std::vector<ReverseRecord> before;
  for (std::int32_t i = 0; i < Region().Rects().GetCount(); ++i) before.push_back(Region().Rects()[i]);
  caret->RefreshRangeLines(0, 1, 1);
  EXPECT_EQ(Region().ComputedLines(), measured);
  caret->RefreshRangeLines(1, 4, 4);
  EXPECT_EQ(Region().ComputedLines(), measured) << "another text part";
  caret->RefreshRangeLines(0, 4, 4);
  EXPECT_EQ(Region().ComputedLines() - measured, 2) << "lines 4 and 5";
  ASSERT_EQ(Region().Rects().GetCount(), 3);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(Region().Rects()[i], before[static_cast<std::size_t>(i)]) << i;
}

}  // namespace
}  // namespace mavo::ovmavo
