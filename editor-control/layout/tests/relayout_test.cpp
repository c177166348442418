#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/textstore/undo_types.h"

// Re-layout after changes: requests in the undo log, the edit path that lays
// out only the changed lines, undo and redo of it, and the reset to page 0.
namespace mavo::ovmavo {
namespace {

std::int32_t Word(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | p[b];
  return static_cast<std::int32_t>(v);
}

// What a replay asks of the layout, kept instead of done.
class RecordingRelayout : public UndoRelayout {
 public:
  void ApplyChangedRange(const std::uint8_t* range) override { ranges.emplace_back(range, range + 28); }
  void RelayoutFrame(std::uint32_t) override {}
  void ResetPageLayout() override {}
  std::vector<std::vector<std::uint8_t>> ranges;
};

class RelayoutTest : public testing::LaidOutFixture {
 protected:
  void SetUp() override {
    LaidOutFixture::SetUp();
    InsertParagraphs(300);
    owner.log.SetMaxUndoCount(20);
    static_cast<void>(owner.log.EndStep());  // the log records from the first closed step on
  }
  CTextFlow* Main() { return layout().GetMainFlow(); }
  // Where every line of pages 0 .. last starts.
  std::vector<std::int32_t> Starts(std::int32_t lastPage) {
    std::vector<std::int32_t> out;
    const std::int32_t last = layout().GetLastLineOfPage(lastPage);
    for (std::int32_t i = 0; i <= last; ++i) out.push_back(Main()->GetLine(i)->StartPosition());
    return out;
  }
  // Types the text into the main text at the start of line, as the editing engine does.
  std::int32_t TypeAt(std::int32_t line, const std::u16string& text) {
    const std::int32_t at = Main()->GetLine(line)->StartPosition() + 1;
    EXPECT_EQ(mainText()->InsertUnitsDefault(at, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
    Main()->ShiftPositions(line, at, static_cast<std::int32_t>(text.size()));
    return layout().FormatEditedLines(Main(), line, line);
  }
};

TEST_F(RelayoutTest, RequestsForOneAreaMergeToTheEarlierStartAndTheOpenLimit) {
  ASSERT_EQ(layout().FormatToPageIndex(3), 1);
  RecordingRelayout recorder;
  owner.log.SetRelayout([&]() -> UndoRelayout* { return &recorder; });
  static_cast<void>(owner.log.EndStep());  // the pagination's own requests go with that step
  ASSERT_EQ(owner.log.Record(undo::kFullRepaint), 1);
  ASSERT_EQ(owner.log.PendingRangeCount(), 0u);
  layout().RequestRelayout(AreaRef{CLayoutArea::kTextColumn, 0, 7, 0, 0}, Main(), 40, 50);
  layout().RequestRelayout(AreaRef{CLayoutArea::kTextColumn, 0, 9, 0, 0}, Main(), 12, -1);
  layout().RequestRelayout(AreaRef{CLayoutArea::kTextColumn, 0, 5, 0, 0}, Main(), 30, 60);
  EXPECT_EQ(owner.log.PendingRangeCount(), 1u);
  layout().RequestRelayout(AreaRef{CLayoutArea::kNote, 4, 0, 0, 0}, Main(), 30, 60);
  EXPECT_EQ(owner.log.PendingRangeCount(), 2u) << "another area keeps its own request";
  static_cast<void>(owner.log.EndStep());
  ASSERT_EQ(owner.log.Undo(), 1);
  // The undo lays the range out again (and a redo range of the replay, never the merged one twice).
  bool seen = false;
  for (const auto& r : recorder.ranges) {
    AreaRef ref;
    std::memcpy(&ref, r.data(), sizeof ref);
    if (ref.id1 != 9) continue;
    seen = true;
    EXPECT_EQ(ref.kind, CLayoutArea::kTextColumn);
    EXPECT_EQ(Word(r.data() + 20), 12);
    EXPECT_EQ(Word(r.data() + 24), -1);
  }
  EXPECT_TRUE(seen);
}

TEST_F(RelayoutTest, NoRequestForAFlowPlacedToItsEndOrWhileTheLogDoesNotRecord) {
  ASSERT_EQ(layout().IsLayoutEmpty(), 1);
  const std::int32_t last = Main()->GetLastLineIndex();
  ASSERT_GE(Main()->GetLastPlacedLine(), last);
  owner.log.Clear();
  static_cast<void>(owner.log.EndStep());
  const AreaRef column{CLayoutArea::kTextColumn, 0, 0, 0, 0};
  layout().RequestRelayout(column, Main(), last, -1);
  EXPECT_EQ(owner.log.PendingRangeCount(), 0u);
  layout().RequestRelayout(column, Main(), last - 1, -1);
  EXPECT_EQ(owner.log.PendingRangeCount(), 1u) << "a line before the end is laid out again";
  owner.log.Clear();
  layout().RequestRelayout(column, Main(), 3, -1);
  EXPECT_EQ(owner.log.PendingRangeCount(), 0u) << "a fresh log records nothing";
}

TEST_F(RelayoutTest, TypingLaysOutOnlyTheChangedPageAndMatchesALayoutFromScratch) {
  ASSERT_EQ(layout().FormatToPageIndex(6), 1);
  const std::int32_t frontier = layout().GetFrontierPage();
  const std::int32_t line = layout().GetFirstLineOfPage(2) + 3;
  const CLayoutArea* later = layout().FindAreaOnPageByKind(4, CLayoutArea::kTextColumn, 0);
  const std::int32_t laterFirst = layout().GetFirstLineOfPage(4);
  // One character: the paragraph keeps its line, nothing after it moves.
  TypeAt(line, u"字");
  EXPECT_EQ(layout().GetFrontierPage(), frontier);
  EXPECT_EQ(layout().FindAreaOnPageByKind(4, CLayoutArea::kTextColumn, 0), later);
  EXPECT_EQ(layout().GetFirstLineOfPage(4), laterFirst);
  EXPECT_EQ(Main()->GetLine(line + 1)->StartPosition() - Main()->GetLine(line)->StartPosition(), 7);
  // Enough for a second line: the page is laid out again, the pages after it wait.
  TypeAt(line, std::u16string(60, u'字'));
  EXPECT_EQ(layout().GetFrontierPage(), 3);
  ASSERT_EQ(layout().FormatToPageIndex(6), 1);
  const std::vector<std::int32_t> incremental = Starts(5);
  ASSERT_EQ(layout().ResetLayout(6), 1);
  EXPECT_EQ(Starts(5), incremental);
}

// The composer reads units ahead in runs: a unit overwritten between two
// layouts (nothing inserted, no position moves) must reach the relaid lines,
// and they must match a layout from scratch.
TEST_F(RelayoutTest, AnOverwrittenUnitReachesTheRelaidLinesAsFromScratch) {
  Insert(std::u16string(400, u'字') + u"\n", 0);
  ASSERT_EQ(layout().FormatToPageIndex(4), 1);
  const std::vector<std::int32_t> before = Starts(3);
  const std::int32_t line = 2;
  const std::int32_t at = Main()->GetLine(line)->StartPosition() + 5;
  ASSERT_EQ(mainText()->WriteUnits(at, 1, u"\n"), 1);
  static_cast<void>(layout().FormatEditedLines(Main(), line, line));  // the lines are checked below
  ASSERT_EQ(layout().FormatToPageIndex(4), 1);
  const std::vector<std::int32_t> edited = Starts(3);
  ASSERT_NE(edited, before);
  EXPECT_EQ(Main()->GetLine(line + 1)->StartPosition(), at + 1) << "the paragraph ends at the new line end";
  ASSERT_EQ(layout().ResetLayout(4), 1);
  ASSERT_EQ(layout().FormatToPageIndex(4), 1);
  EXPECT_EQ(Starts(3), edited);
}

TEST_F(RelayoutTest, UndoAndRedoOfAnEditLayTheLinesOutAgain) {
  ASSERT_EQ(layout().FormatToPageIndex(4), 1);
  const std::vector<std::int32_t> before = Starts(3);
  const std::int32_t line = layout().GetFirstLineOfPage(1) + 2;
  TypeAt(line, std::u16string(60, u'字'));
  ASSERT_EQ(layout().FormatToPageIndex(4), 1);
  const std::vector<std::int32_t> edited = Starts(3);
  ASSERT_NE(edited, before);
  static_cast<void>(owner.log.EndStep());
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(layout().FormatToPageIndex(4), 1);
  EXPECT_EQ(Starts(3), before);
  ASSERT_EQ(owner.log.Redo(), 1);
  ASSERT_EQ(layout().FormatToPageIndex(4), 1);
  EXPECT_EQ(Starts(3), edited);
}

TEST_F(RelayoutTest, ResetLaysOutThroughThePageAndLeavesLaterRecordsForTheFrontier) {
  ASSERT_EQ(layout().FormatToPageIndex(9), 1);
  const std::int32_t pages = layout().PageCount();
  const std::vector<std::int32_t> before = Starts(5);
  const std::int32_t laterFirst = layout().GetPage(8)->firstLine;
  layout().GetPage(8)->firstLine = 99999;  // a later record is not touched by the reset
  ASSERT_EQ(layout().ResetLayout(5), 1);
  EXPECT_GE(layout().GetFrontierPage(), 6);
  EXPECT_LE(layout().GetFrontierPage(), 7);
  EXPECT_EQ(layout().PageCount(), pages);
  EXPECT_EQ(layout().GetPage(8)->firstLine, 99999);
  EXPECT_EQ(Starts(5), before);
  layout().GetPage(8)->firstLine = laterFirst;
  ASSERT_EQ(layout().FormatToPageIndex(9), 1);
  EXPECT_NE(layout().GetPage(8)->firstLine, 99999) << "the frontier rebuilt it";
}

TEST_F(RelayoutTest, LookupsLayOutAsFarAsTheyNeed) {
  EXPECT_EQ(layout().GetLastTextPageIfComplete(), -1);
  const std::int32_t last = layout().GetLastTextPageAfterLayout();
  ASSERT_GT(last, 3);
  EXPECT_EQ(layout().GetLastTextPageIfComplete(), last);
  EXPECT_EQ(layout().FindPageOfLine(Main(), Main()->GetLastLineIndex() - 1), last);
  EXPECT_EQ(layout().FindFirstStalePage(), layout().GetFrontierPage()) << "nothing restored from marks";
  ASSERT_EQ(layout().ResetLayout(0), 1);
  CLayoutArea* found = layout().FindAreaFormatting(AreaRef{CLayoutArea::kTextColumn, 0, 0, 0, 0});
  EXPECT_NE(found, nullptr);
  EXPECT_EQ(layout().RevalidateAllPages(), 1);
}

}  // namespace
}  // namespace mavo::ovmavo
